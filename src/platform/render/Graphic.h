#pragma once
#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/render/DrawContext.h"

namespace qb {

// Base of everything that draws: UI images and labels, sprites, lines and particles. Graphics are
// drawn in hierarchy order (children over parents, later siblings over earlier ones).
class Graphic : public Component {
public:
    Color color{255, 255, 255, 255};
    // Takes part in pointer hit tests (UI).
    bool raycastTarget = false;

    virtual void Draw(DrawContext& ctx) = 0;
    // Whether a point in world/canvas units lies on the graphic; default: inside its rect.
    virtual bool HitTest(Vec2 world) const;
};

}  // namespace qb
