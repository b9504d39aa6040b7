#pragma once
#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

// Orthographic camera for world-space objects (the map). Its position is its object's position;
// `orthographicSize` is half the visible height in world units.
class Camera : public Component {
public:
    float orthographicSize = 960;
    Color backgroundColor{0, 0, 0, 255};
    // The world moves on the screen in whole pixels (a scrolling map whose ground is kept in
    // pixel tiles: everything on it then moves with it, and shapes keep their cached sprites).
    bool pixelSnap = false;
    static Handle<Camera> main;

    void Awake() override { main = this; }
    Affine WorldToScreen(int pixelW, int pixelH) const;
    Vec2 ScreenToWorld(Vec2 pixel, int pixelW, int pixelH) const;
    // Visible world rect for a window of that size.
    Rect ViewRect(int pixelW, int pixelH) const;
};

}  // namespace qb
