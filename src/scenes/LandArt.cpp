/*
 * Paints the lands from plain shapes: Decoration picks one of the small drawing functions by land
 * and variant, and Picture puts three of them on a gradient with a hill. Positions are in pixels
 * with y growing downward, so the parts of a standing thing are at c.y minus something, and sizes
 * are units times `s`. Shapes are painted back to front, so the order of calls decides what covers
 * what. Nothing here keeps state: the same arguments give the same drawing, and chance comes from
 * Hash of a seed.
 */
#include "scenes/LandArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/gfx/Painter.h"

namespace qb {

namespace {

// The row is the land number and the colours follow the fields of Palette: bottom, top, accent,
// deep. A new row also needs the 0..6 clamps in Colors and Decoration widened and a new case in
// the switch.
const std::array<LandArt::Palette, 7> kPalettes{{
    {{150, 214, 128, 255}, {186, 232, 150, 255}, {255, 214, 102, 255}, {70, 140, 80, 255}},    // palm valley
    {{250, 222, 150, 255}, {244, 196, 118, 255}, {226, 150, 80, 255}, {196, 128, 70, 255}},    // dunes
    {{130, 214, 236, 255}, {92, 184, 226, 255}, {255, 236, 190, 255}, {40, 120, 180, 255}},    // pearl shore
    {{96, 176, 112, 255}, {64, 142, 96, 255}, {210, 120, 80, 255}, {30, 90, 60, 255}},         // cedar forest
    {{214, 232, 248, 255}, {178, 206, 240, 255}, {255, 255, 255, 255}, {110, 140, 190, 255}},  // snow peaks
    {{204, 168, 222, 255}, {160, 120, 200, 255}, {255, 200, 110, 255}, {100, 70, 150, 255}},   // city of domes
    {{66, 64, 134, 255}, {26, 26, 70, 255}, {255, 236, 150, 255}, {12, 12, 40, 255}},          // starry sky
}};

// Scales the colour channels and keeps alpha. The clamp matters for k above 1: the dunes' top red
// 244 becomes 229 at 0.94, and Dune's ridge then takes it to 256.48, which is held at 255 instead
// of overflowing the byte.
Color Shade(Color c, float k) {
    auto f = [k](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * k, 0.0f, 255.0f)); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

void Palm(Painter& p, Vec2 c, float s, float lean) {
    std::vector<Vec2> trunk;
    for (int i = 0; i <= 6; ++i) {
        float t = i / 6.0f;
        // The lean grows with t squared, so the trunk leaves the ground upright and bends near the
        // crown: 10 * s sideways at half height, 40 * s at the top.
        trunk.push_back({c.x + lean * 40 * s * t * t, c.y - 170 * s * t});
    }
    LandArt::GroundShadow(p, c, 46 * s, s);
    p.Polyline(trunk, 16 * s, {150, 100, 60, 255});
    // Bark rings sit on the inner trunk points only, leaving out the foot and the crown.
    for (int i = 1; i < 6; ++i)
        p.Line({trunk[i].x - 8 * s, trunk[i].y}, {trunk[i].x + 8 * s, trunk[i].y - 3 * s}, 3 * s, {120, 78, 46, 255});
    Vec2 top = trunk.back();
    for (int k = 0; k < 6; ++k) {
        // Six leaves fan out around straight up (-kPi / 2), 0.55 radians apart, so the outer ones
        // are 1.375 radians, about 79 degrees, to each side. The droop then pulls the tips down by
        // 40 * s.
        float a = -kPi / 2 + (k - 2.5f) * 0.55f;
        std::vector<Vec2> leaf;
        for (int i = 0; i <= 5; ++i) {
            float t = i / 5.0f;
            float droop = 40 * s * t * t;
            leaf.push_back({top.x + std::cos(a) * 90 * s * t * 1.1f, top.y + std::sin(a) * 70 * s * t + droop});
        }
        p.Polyline(leaf, 20 * s, {64, 150, 70, 255});
        p.Polyline(leaf, 8 * s, {110, 190, 90, 255});
    }
    p.FillCircle({top.x - 8 * s, top.y + 10 * s}, 10 * s, {150, 96, 50, 255});
    p.FillCircle({top.x + 9 * s, top.y + 12 * s}, 10 * s, {130, 84, 44, 255});
}

void Bush(Painter& p, Vec2 c, float s, Color col) {
    LandArt::GroundShadow(p, c, 60 * s, s);
    p.FillCircle({c.x - 34 * s, c.y - 20 * s}, 34 * s, Shade(col, 1.1f), col);
    p.FillCircle({c.x + 30 * s, c.y - 22 * s}, 32 * s, Shade(col, 1.1f), col);
    // The middle ball comes last because it has to overlap the two side ones.
    p.FillCircle({c.x, c.y - 40 * s}, 40 * s, Shade(col, 1.2f), col);
}

void Flowers(Painter& p, Vec2 c, float s, Color col) {
    for (int i = 0; i < 5; ++i) {
        // Five flowers 26 * s apart, from -52 * s to 52 * s, with every second one raised by 18 *
        // s.
        Vec2 q{c.x + (i - 2) * 26 * s, c.y - (i % 2) * 18 * s};
        p.Star(q, 13 * s, 7 * s, 5, col);
        p.FillCircle(q, 4 * s, {255, 250, 220, 255});
    }
}

void Dune(Painter& p, Vec2 c, float s, Color col) {
    std::vector<Vec2> hill;
    for (int i = 0; i <= 16; ++i) {
        float t = i / 16.0f;
        hill.push_back({c.x - 150 * s + 300 * s * t, c.y - std::sin(t * kPi) * 70 * s});
    }
    hill.push_back({c.x + 150 * s, c.y});
    p.FillPolygon(hill, col);
    // Takes points 3 to 11 of the 17 on the arc, so the highlight stops short of both feet. If the
    // number of arc points changes, these indexes must change with it.
    std::vector<Vec2> ridge(hill.begin() + 3, hill.begin() + 12);
    p.Polyline(ridge, 4 * s, Shade(col, 1.12f));
}

void Cactus(Painter& p, Vec2 c, float s) {
    Color g{86, 160, 96, 255}, gd{60, 124, 72, 255};
    LandArt::GroundShadow(p, c, 34 * s, s);
    p.FillRoundedRect({c.x - 14 * s, c.y - 130 * s, 28 * s, 130 * s}, 14 * s, g, gd);
    p.FillRoundedRect({c.x - 50 * s, c.y - 96 * s, 20 * s, 50 * s}, 10 * s, g, gd);
    // The joint ends at c.x - 6 * s, which is 8 * s inside the trunk, so no gap shows between arm
    // and trunk. The right arm mirrors this.
    p.FillRoundedRect({c.x - 50 * s, c.y - 56 * s, 44 * s, 18 * s}, 9 * s, gd);
    p.FillRoundedRect({c.x + 30 * s, c.y - 110 * s, 20 * s, 56 * s}, 10 * s, g, gd);
    p.FillRoundedRect({c.x + 6 * s, c.y - 66 * s, 44 * s, 18 * s}, 9 * s, gd);
}

void Pyramid(Painter& p, Vec2 c, float s) {
    p.FillPolygon({{c.x, c.y - 150 * s}, {c.x + 130 * s, c.y}, {c.x - 130 * s, c.y}}, {232, 180, 110, 255});
    // The darker face shares the tip and the right foot with the first triangle and covers its
    // right part, which makes the shaded side.
    p.FillPolygon({{c.x, c.y - 150 * s}, {c.x + 130 * s, c.y}, {c.x + 20 * s, c.y}}, {200, 146, 86, 255});
}

void Waves(Painter& p, Vec2 c, float s) {
    for (int row = 0; row < 2; ++row) {
        std::vector<Vec2> w;
        for (int i = 0; i <= 20; ++i) {
            float t = i / 20.0f;
            w.push_back({c.x - 120 * s + 240 * s * t, c.y - row * 34 * s + std::sin(t * kPi * 3) * 10 * s});
        }
        p.Polyline(w, 7 * s, {255, 255, 255, 170});
    }
}

void Boat(Painter& p, Vec2 c, float s) {
    LandArt::Ellipse(p, {c.x, c.y + 6 * s}, 90 * s, 14 * s, {30, 90, 150, 70});
    p.FillPolygon(
        {{c.x - 90 * s, c.y - 30 * s}, {c.x + 90 * s, c.y - 30 * s}, {c.x + 60 * s, c.y}, {c.x - 60 * s, c.y}},
        {190, 110, 70, 255});
    p.Line({c.x, c.y - 30 * s}, {c.x, c.y - 150 * s}, 6 * s, {120, 80, 50, 255});
    p.FillPolygon({{c.x + 4 * s, c.y - 150 * s}, {c.x + 80 * s, c.y - 44 * s}, {c.x + 4 * s, c.y - 44 * s}},
                  {255, 250, 240, 255});
    p.FillPolygon({{c.x - 4 * s, c.y - 130 * s}, {c.x - 4 * s, c.y - 50 * s}, {c.x - 60 * s, c.y - 50 * s}},
                  {255, 200, 120, 255});
}

void Shell(Painter& p, Vec2 c, float s) {
    p.Star(c, 30 * s, 14 * s, 5, {255, 150, 120, 255});
    p.Star({c.x + 70 * s, c.y - 20 * s}, 18 * s, 8 * s, 5, {255, 210, 120, 255});
    p.FillCircle({c.x - 60 * s, c.y - 6 * s}, 12 * s, {255, 255, 255, 255}, {220, 230, 240, 255});
}

void Cedar(Painter& p, Vec2 c, float s, Color col) {
    LandArt::GroundShadow(p, c, 56 * s, s);
    p.FillRoundedRect({c.x - 10 * s, c.y - 40 * s, 20 * s, 40 * s}, 4 * s, {120, 80, 50, 255});
    for (int i = 0; i < 3; ++i) {
        // Each tier is 90 * s tall but starts only 55 * s above the last, so neighbours overlap by
        // 35 * s. Half widths go 90, 70, 50, and the tip ends 230 * s above the foot.
        float y = c.y - 30 * s - i * 55 * s, w = (90 - i * 20) * s;
        p.FillPolygon({{c.x, y - 90 * s}, {c.x + w, y}, {c.x - w, y}}, Shade(col, 1.0f + i * 0.12f));
    }
}

void Mushroom(Painter& p, Vec2 c, float s) {
    p.FillRoundedRect({c.x - 10 * s, c.y - 40 * s, 20 * s, 40 * s}, 8 * s, {250, 240, 220, 255});
    std::vector<Vec2> cap;
    for (int i = 0; i <= 12; ++i) {
        // Angles from kPi to 2 * kPi have a negative sine, which is upward here, so the points
        // trace the upper half of an ellipse and the polygon closes it with a flat underside. Dome
        // uses the same trick.
        float a = kPi + kPi * i / 12.0f;
        cap.push_back({c.x + std::cos(a) * 38 * s, c.y - 40 * s + std::sin(a) * 30 * s});
    }
    p.FillPolygon(cap, {226, 84, 70, 255});
    p.FillCircle({c.x - 12 * s, c.y - 56 * s}, 6 * s, {255, 255, 255, 255});
    p.FillCircle({c.x + 14 * s, c.y - 50 * s}, 5 * s, {255, 255, 255, 255});
}

void Peak(Painter& p, Vec2 c, float s) {
    p.FillPolygon({{c.x, c.y - 200 * s}, {c.x + 170 * s, c.y}, {c.x - 170 * s, c.y}}, {140, 160, 200, 255});
    p.FillPolygon({{c.x, c.y - 200 * s}, {c.x + 170 * s, c.y}, {c.x + 30 * s, c.y}}, {116, 136, 180, 255});
    // The snow's outer corners lie on the slopes: 66 * s below the tip the mountain is 170 * 66 /
    // 200 = 56.1 * s wide to each side. Change the peak's size and these points must move too.
    p.FillPolygon({{c.x, c.y - 200 * s},
                   {c.x + 56 * s, c.y - 134 * s},
                   {c.x + 20 * s, c.y - 120 * s},
                   {c.x, c.y - 140 * s},
                   {c.x - 24 * s, c.y - 116 * s},
                   {c.x - 56 * s, c.y - 134 * s}},
                  {255, 255, 255, 255});
}

void Snowflake(Painter& p, Vec2 c, float s) {
    for (int k = 0; k < 3; ++k) {
        // Three lines through the centre, 60 degrees apart, make the six arms.
        float a = k * kPi / 3;
        Vec2 d{std::cos(a) * 18 * s, std::sin(a) * 18 * s};
        p.Line({c.x - d.x, c.y - d.y}, {c.x + d.x, c.y + d.y}, 4 * s, {255, 255, 255, 220});
    }
}

void Dome(Painter& p, Vec2 c, float s, Color col) {
    p.SoftShadow({c.x - 70 * s, c.y - 110 * s, 140 * s, 110 * s}, 10 * s, 16 * s, {40, 20, 60, 60});
    p.FillRoundedRect({c.x - 70 * s, c.y - 110 * s, 140 * s, 110 * s}, 6 * s, {250, 236, 220, 255},
                      {226, 204, 190, 255});
    std::vector<Vec2> dome;
    for (int i = 0; i <= 14; ++i) {
        float a = kPi + kPi * i / 14.0f;
        dome.push_back({c.x + std::cos(a) * 64 * s, c.y - 110 * s + std::sin(a) * 74 * s});
    }
    p.FillPolygon(dome, col);
    // The dome rises 74 * s from the wall top at 110 * s, so the spire starts at its tip, 184 * s
    // up.
    p.Line({c.x, c.y - 184 * s}, {c.x, c.y - 214 * s}, 5 * s, {255, 210, 110, 255});
    p.FillCircle({c.x, c.y - 218 * s}, 7 * s, {255, 210, 110, 255});
    for (int i = -1; i <= 1; ++i)
        p.FillRoundedRect({c.x + i * 40 * s - 11 * s, c.y - 80 * s, 22 * s, 44 * s}, 11 * s, {120, 90, 160, 255});
}

void Minaret(Painter& p, Vec2 c, float s) {
    p.FillRoundedRect({c.x - 16 * s, c.y - 230 * s, 32 * s, 230 * s}, 8 * s, {250, 236, 220, 255},
                      {220, 200, 186, 255});
    p.FillRoundedRect({c.x - 26 * s, c.y - 170 * s, 52 * s, 14 * s}, 6 * s, {200, 170, 220, 255});
    p.FillPolygon({{c.x, c.y - 290 * s}, {c.x + 20 * s, c.y - 230 * s}, {c.x - 20 * s, c.y - 230 * s}},
                  {150, 110, 200, 255});
}

void Lantern(Painter& p, Vec2 c, float s) {
    // The glow goes first, under the body, and fades to alpha 0 at its rim so that no edge shows.
    p.FillCircle(c, 46 * s, {255, 220, 120, 120}, {255, 200, 100, 0});
    p.FillRoundedRect({c.x - 16 * s, c.y - 24 * s, 32 * s, 48 * s}, 10 * s, {255, 214, 110, 255}, {230, 150, 60, 255});
}

void Stars(Painter& p, Vec2 c, float s, int seed) {
    for (int i = 0; i < 6; ++i) {
        // Offsets reach 150 * s sideways and 110 * s up or down, and radii run from 6 * s to just
        // under 16 * s. All come from the seed, so a group looks the same on every redraw.
        float dx = (LandArt::Hash(seed * 31 + i) - 0.5f) * 300 * s,
              dy = (LandArt::Hash(seed * 17 + i * 7) - 0.5f) * 220 * s;
        float r = (6 + 10 * LandArt::Hash(seed + i * 3)) * s;
        p.FillCircle({c.x + dx, c.y + dy}, r * 2.2f, {255, 240, 180, 40}, {255, 240, 180, 0});
        p.Star({c.x + dx, c.y + dy}, r, r * 0.45f, 4, {255, 244, 200, 255});
    }
}

// A crescent: the bite is the sky's own colour and the glow goes over both, so the bite does not
// show as a disc.
void Moon(Painter& p, Vec2 c, float s, Color sky) {
    p.FillCircle(c, 62 * s, {255, 246, 210, 255}, {250, 226, 150, 255});
    // The bite's centre is about 32 * s from the moon's, so it reaches 86 * s to the upper right,
    // past the 62 * s disc. That opens the crescent on that side, and the part outside the disc is
    // why the colour must match the sky.
    p.FillCircle({c.x + 28 * s, c.y - 16 * s}, 54 * s, sky);
    p.FillCircle(c, 130 * s, {255, 240, 180, 50}, {255, 240, 180, 0});
}

void Cloud(Painter& p, Vec2 c, float s, Color col) {
    p.FillCircle({c.x - 50 * s, c.y}, 36 * s, col);
    p.FillCircle({c.x + 46 * s, c.y + 4 * s}, 32 * s, col);
    p.FillCircle({c.x, c.y - 18 * s}, 48 * s, col);
    p.FillRoundedRect({c.x - 84 * s, c.y, 166 * s, 34 * s}, 17 * s, col);
}
}  // namespace

const LandArt::Palette& LandArt::Colors(int land) { return kPalettes[static_cast<size_t>(std::clamp(land, 0, 6))]; }

// Blends all four channels, alpha included. The added 0.5 rounds to the nearest value instead of
// cutting down: 10 and 13 at t = 0.5 give 11.5 and so 12.
Color LandArt::Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t + 0.5f); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

float LandArt::Hash(std::uint32_t seed) {
    seed ^= seed >> 16;
    seed *= 0x7feb352dU;
    seed ^= seed >> 15;
    seed *= 0x846ca68bU;
    seed ^= seed >> 16;
    // The low 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    // LandBackground relies on this when it turns Hash * 6 into a variant from 0 to 5. Changing
    // the mixing above would move the decorations of the whole map.
    return static_cast<float>(seed & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void LandArt::Ellipse(Painter& p, Vec2 c, float rx, float ry, Color color) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 24; ++i) {
        float a = 2 * kPi * i / 24.0f;
        pts.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
    }
    p.FillPolygon(pts, color);
}

// The last parameter is ignored: callers pass rx already multiplied by their scale, and the height
// follows as 0.28 of it.
void LandArt::GroundShadow(Painter& p, Vec2 c, float rx, float) {
    Ellipse(p, {c.x, c.y}, rx, rx * 0.28f, {20, 40, 30, 50});
}

void LandArt::Decoration(Painter& p, int land, Vec2 c, float s, int variant, Color backdrop) {
    const Palette& pal = Colors(land);
    // Variants 0 to 5 fold onto three kinds, but the full number still counts in places: palms 0
    // and 3 lean to opposite sides, and the seed of Stars is the variant itself.
    int v = variant % 3;
    switch (std::clamp(land, 0, 6)) {
        case 0:
            if (v == 0)
                Palm(p, c, s, variant % 2 ? 1.0f : -1.0f);
            else if (v == 1)
                Bush(p, c, s, {90, 170, 90, 255});
            else
                Flowers(p, c, s, {255, 150, 170, 255});
            break;
        case 1:
            if (v == 0)
                Dune(p, c, s, Shade(pal.top, 0.94f));
            else if (v == 1)
                Cactus(p, c, s);
            else
                Pyramid(p, c, s);
            break;
        case 2:
            if (v == 0)
                Waves(p, c, s);
            else if (v == 1)
                Boat(p, c, s);
            else
                Shell(p, c, s);
            break;
        case 3:
            if (v == 2)
                Mushroom(p, c, s);
            else
                Cedar(p, c, s, {40, 112, 70, 255});
            break;
        case 4:
            if (v == 0)
                Peak(p, c, s);
            else if (v == 1)
                Snowflake(p, c, s), Snowflake(p, {c.x + 60 * s, c.y - 50 * s}, s * 0.7f);
            else
                Cedar(p, c, s, {70, 130, 120, 255});
            break;
        case 5:
            if (v == 0)
                Dome(p, c, s, {150, 110, 200, 255});
            else if (v == 1)
                Minaret(p, c, s);
            else
                Lantern(p, c, s);
            break;
        default:
            // Tests the full variant and not v, so 2 is the moon while 5 falls through to stars;
            // LandBackground turns a surplus moon into 5 for that reason. A backdrop with alpha 0
            // means none was given, and the middle of the land's gradient stands in.
            if (variant == kMoonVariant)
                Moon(p, c, s, backdrop.a ? backdrop : Mix(pal.bottom, pal.top, 0.5f));
            else if (v == 1)
                Cloud(p, c, s, {90, 90, 160, 200});
            else
                Stars(p, c, s, variant);
            break;
    }
}

void LandArt::Picture(Painter& p, int land, RectF r, float t) {
    const Palette& pal = Colors(land);
    // The picture is laid out as if 700 units wide, so its contents scale with the width of the
    // rect.
    float s = r.w / 700.0f;
    p.FillRoundedRect(r, 40 * s, pal.top, pal.bottom);
    // A far horizon band and the ground.
    Vec2 base{r.x + r.w / 2, r.y + r.h * 0.78f};
    std::vector<Vec2> hill;
    for (int i = 0; i <= 20; ++i) {
        float u = i / 20.0f;
        hill.push_back({r.x + r.w * u, base.y - std::sin(u * kPi) * 60 * s - 10 * s});
    }
    // The hill stops 40 * s above the bottom edge because its square corners would stick out of
    // the rounded ones; the rounded ground strip below fills the rest.
    hill.push_back({r.x + r.w, r.y + r.h - 40 * s});
    hill.push_back({r.x, r.y + r.h - 40 * s});
    p.FillPolygon(hill, Shade(pal.bottom, 0.9f));
    p.FillRoundedRect({r.x, base.y, r.w, r.y + r.h - base.y}, 40 * s, Shade(pal.bottom, 0.86f));
    // Only the second decoration bobs, by up to 6 * s each way; with t = 0 the picture stands
    // still.
    float bob = std::sin(t * 2.0f) * 6 * s;
    Decoration(p, land, {r.x + r.w * 0.26f, base.y + 20 * s}, s * 1.1f, 0);
    Decoration(p, land, {r.x + r.w * 0.72f, base.y + 30 * s + bob}, s * 0.9f, 1);
    Decoration(p, land, {r.x + r.w * 0.5f, base.y + 60 * s}, s * 0.7f, 2);
}

}  // namespace qb
