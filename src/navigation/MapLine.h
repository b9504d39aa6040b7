#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Component.h"

namespace qb {

class LineRenderer;

// The road between the levels: a line through the smoothed curve of its points (8 subdivisions
// per segment), redrawn from its points every frame they change.
class MapLine : public Component {
public:
    static constexpr int kSubdivisions = 8;
    std::vector<Vec3> points;
    std::string sortingLayerName = "MyLineRenderer";
    int sortingOrder = 0;
    std::vector<LineRenderer*> lines;  // every line on this object (road, edge, dashes)

    void Awake() override;
    void Update() override;
    void SetPoints(std::vector<Vec3> pts);

private:
    bool dirty_ = true;
};

}  // namespace qb
