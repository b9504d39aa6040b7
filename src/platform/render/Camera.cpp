/*
 * Maps world units to pixels and back for an orthographic view, with y flipped because it points
 * up in the world and down on the screen.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace qb {

Handle<Camera> Camera::main;

Affine Camera::WorldToScreen(int w, int h) const {
    // A window 1920 pixels high with orthographicSize 960 gives 1 pixel per unit.
    float s = h / (2 * orthographicSize);
    Vec3 c = gameObject()->transform.position();
    float tx = w / 2.f - c.x * s, ty = h / 2.f + c.y * s;
    // Only the offset is rounded; the scale stays exact.
    if (pixelSnap) {
        tx = std::round(tx);
        ty = std::round(ty);
    }
    return {s, 0, 0, -s, tx, ty};
}

Vec2 Camera::ScreenToWorld(Vec2 pixel, int w, int h) const { return WorldToScreen(w, h).Inverse().Apply(pixel); }

Rect Camera::ViewRect(int w, int h) const {
    float halfH = orthographicSize, halfW = orthographicSize * w / static_cast<float>(h);
    Vec3 c = gameObject()->transform.position();
    return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

}  // namespace qb
