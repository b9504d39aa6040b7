/*
 * Draws a closed and an opened gift box into square textures and keeps them in the renderer's
 * cache. Both drawings share Body and give all measures as fractions of the width, with y growing
 * downwards. Later shapes cover earlier ones, so the order of the calls is part of the picture.
 */
#include "scenes/RewardBoxArt.h"

#include "platform/core/Engine.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/TextureCache.h"
#include "platform/render/Renderer2D.h"
#include "ui/kit/UiKit.h"

namespace qb {

namespace {

constexpr int kSize = 256;
constexpr Color kRibbon = ui::palette::kGold;
constexpr Color kRibbonDeep = ui::palette::kGoldDeep;
constexpr Color kBodyTop{236, 84, 104, 255};
constexpr Color kBodyBottom{184, 48, 78, 255};
constexpr Color kLidTop{250, 112, 128, 255};
constexpr Color kLidBottom{214, 70, 94, 255};
constexpr Color kOutline{255, 255, 255, 255};

void Body(Painter& p, float s) {
    const RectF body{0.15f * s, 0.46f * s, 0.70f * s, 0.46f * s};
    p.FillRoundedRect(body, 0.06f * s, kBodyTop, kBodyBottom);
    p.StrokeRoundedRect(body, 0.06f * s, 0.025f * s, kOutline);
    // The ribbon stops 0.012 short at top and bottom, about half the outline's 0.025, so the white
    // edge stays visible.
    p.FillRect({0.44f * s, 0.46f * s + 0.012f * s, 0.12f * s, 0.46f * s - 0.024f * s}, kRibbon);
}

// The height is ignored because the textures are square.
void DrawClosed(Painter& p, int w, int) {
    const float s = static_cast<float>(w);
    Body(p, s);
    // The lid ends at 0.49 and the body begins at 0.46, so the lid must come second to cover the
    // body's top edge.
    const RectF lid{0.09f * s, 0.32f * s, 0.82f * s, 0.17f * s};
    p.FillRoundedRect(lid, 0.05f * s, kLidTop, kLidBottom);
    p.StrokeRoundedRect(lid, 0.05f * s, 0.025f * s, kOutline);
    p.FillRect({0.44f * s, 0.32f * s + 0.012f * s, 0.12f * s, 0.17f * s - 0.024f * s}, kRibbon);
    // The bow.
    p.FillCircle({0.38f * s, 0.24f * s}, 0.10f * s, kRibbon, kRibbonDeep);
    p.FillCircle({0.62f * s, 0.24f * s}, 0.10f * s, kRibbon, kRibbonDeep);
    // The knot covers the gap between the two loops, which end at 0.48 and begin at 0.52.
    p.FillCircle({0.50f * s, 0.29f * s}, 0.06f * s, kRibbonDeep);
}

void DrawOpened(Painter& p, int w, int) {
    const float s = static_cast<float>(w);
    // The glow of the coins.
    p.FillCircle({0.50f * s, 0.42f * s}, 0.40f * s, Color{255, 236, 150, 170}, Color{255, 236, 150, 0});
    // Coins heaped in the box, showing over its rim.
    for (float x : {0.34f, 0.50f, 0.66f}) {
        const float y = x == 0.50f ? 0.38f : 0.43f;
        p.FillCircle({x * s, y * s}, 0.11f * s, kRibbon, kRibbonDeep);
        p.StrokeCircle({x * s, y * s}, 0.11f * s, 0.018f * s, Color{200, 130, 20, 255});
        p.FillCircle({x * s - 0.03f * s, y * s - 0.03f * s}, 0.03f * s, Color{255, 248, 210, 255});
    }
    // Comes after the coins, whose lower edges reach 0.49 and 0.54. The body starts at 0.46 and
    // hides those parts, so the coins seem to lie inside.
    Body(p, s);
    // The lid, lifted and tipped back.
    p.FillPolygon({{0.06f * s, 0.16f * s}, {0.80f * s, 0.03f * s}, {0.83f * s, 0.17f * s}, {0.09f * s, 0.30f * s}},
                  kLidTop);
    p.Line({0.06f * s, 0.16f * s}, {0.80f * s, 0.03f * s}, 0.02f * s, kOutline);
    p.Line({0.09f * s, 0.30f * s}, {0.83f * s, 0.17f * s}, 0.02f * s, kOutline);
    p.FillPolygon({{0.40f * s, 0.10f * s}, {0.50f * s, 0.08f * s}, {0.53f * s, 0.22f * s}, {0.43f * s, 0.24f * s}},
                  kRibbon);
}

}  // namespace

// Can be called repeatedly, as a picture already in the cache is not drawn again. Without an
// engine or renderer it does nothing, so a later call is needed once they exist.
void RewardBoxArt::EnsurePictures() {
    if (!Engine::Exists() || !Engine::Get().renderer()) return;
    TextureCache& textures = Engine::Get().renderer()->textures();
    // The cache names are the constants without this prefix. It is cut off by length, so both
    // constants have to begin with it.
    const std::string prefix = "gen:";
    const std::string closed = std::string(kClosed).substr(prefix.size());
    const std::string opened = std::string(kOpened).substr(prefix.size());
    if (!textures.Find(closed)) textures.Generate(closed, kSize, kSize, DrawClosed);
    if (!textures.Find(opened)) textures.Generate(opened, kSize, kSize, DrawOpened);
}

}  // namespace qb
