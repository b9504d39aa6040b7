#include "platform/render/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace qb {

float Canvas::ScaleFor(int w, int h) {
    return std::min(static_cast<float>(w) / kReferenceWidth, static_cast<float>(h) / kReferenceHeight);
}

Vec2 Canvas::SizeFor(int w, int h) {
    float s = ScaleFor(w, h);
    return {w / s, h / s};
}

void Canvas::Awake() {
    Transform& t = transform();
    if (!t.isRect) {
        t.isRect = true;
        t.sizeDelta = {kReferenceWidth, kReferenceHeight};
    }
}

}  // namespace qb
