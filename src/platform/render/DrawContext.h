#pragma once
#include "platform/Math.h"

namespace qb {

class Painter;
class TextRenderer;
class TextureCache;

// What a graphic needs to draw itself: the painter, text and textures, the mapping from world
// (or canvas) units to pixels, and the opacity inherited from fade groups.
struct DrawContext {
    Painter& painter;
    TextRenderer& text;
    TextureCache& textures;
    Affine toScreen;          // canvas/world units -> pixels (y down)
    float pixelsPerUnit = 1;  // pixels for one unit at scale 1
    float alpha = 1;          // product of the enclosing fade groups

    Vec2 ToScreen(Vec2 world) const { return toScreen.Apply(world); }
    // Pixel rectangle of a world-space rect (axis-aligned).
    RectF ScreenRect(const Rect& world) const {
        Vec2 a = toScreen.Apply(world.Min()), b = toScreen.Apply(world.Max());
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
};

}  // namespace qb
