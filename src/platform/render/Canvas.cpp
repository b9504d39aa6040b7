/*
 * Converts between window pixels and canvas units, at a scale that fits the whole reference area
 * into the window.
 */
#include "platform/render/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace qb {

float Canvas::ScaleFor(int w, int h) {
    // A 1080x2400 window gives min(1, 1.25) = 1, so SizeFor returns 1080x2400 units: the canvas
    // grows taller and the scale stays.
    return std::min(static_cast<float>(w) / kReferenceWidth, static_cast<float>(h) / kReferenceHeight);
}

Vec2 Canvas::SizeFor(int w, int h) {
    float s = ScaleFor(w, h);
    return {w / s, h / s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 p, int w, int h) {
    const float s = ScaleFor(w, h);
    return {(p.x - w / 2.f) / s, (h / 2.f - p.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 c, int w, int h) {
    const float s = ScaleFor(w, h);
    return {w / 2.f + c.x * s, h / 2.f - c.y * s};
}

void Canvas::Awake() {
    Transform& t = transform();
    if (!t.isRect) {
        t.isRect = true;
        t.sizeDelta = {kReferenceWidth, kReferenceHeight};
    }
}

}  // namespace qb
