#include "navigation/MapLine.h"

#include "platform/core/GameObject.h"
#include "platform/fx/LineRenderer.h"
#include "platform/tween/CatmullRomPath.h"

namespace qb {

void MapLine::Awake() {
    lines.clear();
    for (auto& c : gameObject()->components())
        if (auto* l = dynamic_cast<LineRenderer*>(c.get())) lines.push_back(l);
    Update();  // the lines hold their points from the start, also while their object is inactive
}

void MapLine::SetPoints(std::vector<Vec3> pts) {
    points = std::move(pts);
    dirty_ = true;
}

void MapLine::Update() {
    if (!dirty_) return;
    dirty_ = false;
    std::vector<Vec3> smooth = CatmullRomPath::Smooth(points, kSubdivisions);
    for (LineRenderer* l : lines) l->SetPositions(smooth);
}

}  // namespace qb
