#pragma once
#include <cstdint>

#include "platform/Math.h"

namespace qb {

class Painter;

// The drawn look of the seven lands: their colours and small decorations (palms, dunes, waves,
// cedars, peaks, domes, stars), painted in pixels at a scale of pixels per unit.
class LandArt {
public:
    struct Palette {
        Color bottom, top, accent, deep;
    };
    static const Palette& Colors(int land);
    // One decoration of the land centred at c (pixels); `s` pixels per unit; variant picks a kind.
    // In the night land this variant is the moon (the other five are stars and clouds).
    static constexpr int kMoonVariant = 2;
    // `backdrop`: the ground's colour behind it, where a decoration cuts into the sky (the moon).
    static void Decoration(Painter& p, int land, Vec2 c, float s, int variant, Color backdrop = {0, 0, 0, 0});
    // The land as a small picture inside a pixel rect (the level-info window, story chapters).
    static void Picture(Painter& p, int land, RectF r, float t = 0);
    static Color Mix(Color a, Color b, float t);
    // Deterministic pseudo-random 0..1 from a seed.
    static float Hash(std::uint32_t seed);

    static void Ellipse(Painter& p, Vec2 c, float rx, float ry, Color color);
    static void GroundShadow(Painter& p, Vec2 c, float rx, float s);
};

}  // namespace qb
