#include "scenes/LandBackground.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/Painter.h"
#include "scenes/LandArt.h"
#include "scenes/MapLayout.h"

namespace qb {

Color LandBackground::ColorAt(float y) const {
    const LandArt::Palette& pal = LandArt::Colors(land);
    float start = minY;
    if (below.a > 0) {
        if (y < minY + blend) return LandArt::Mix(below, pal.bottom, (y - minY) / blend);
        start = minY + blend;
    }
    return LandArt::Mix(pal.bottom, pal.top, (y - start) / std::max(1.0f, maxY - start));
}

void LandBackground::HashState(std::uint64_t& h) const {
    Graphic::HashState(h);
    HashValue(h, land);
    HashValue(h, minY);
    HashValue(h, maxY);
    HashValue(h, below);
    HashValue(h, blend);
}

void LandBackground::Draw(DrawContext& ctx) {
    Painter& p = ctx.painter;
    RectF clip = p.CurrentClip();
    Affine inv = ctx.toScreen.Inverse();
    const float ya = inv.Apply({0, clip.y}).y, yb = inv.Apply({0, clip.y + clip.h}).y;
    const float viewBottom = std::min(ya, yb), viewTop = std::max(ya, yb);
    const float lo = std::max(minY, viewBottom), hi = std::min(maxY, viewTop);

    // Gradient, split where the blend from the land below ends.
    if (hi > lo) {
        std::vector<float> cuts{lo};
        if (below.a > 0 && minY + blend > lo && minY + blend < hi) cuts.push_back(minY + blend);
        cuts.push_back(hi);
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            float y0 = cuts[i], y1 = cuts[i + 1];
            float top = ctx.ToScreen({0, y1}).y, bottom = ctx.ToScreen({0, y0}).y;
            p.FillRoundedRect({clip.x, std::floor(top), clip.w, std::ceil(bottom) - std::floor(top)}, 0, ColorAt(y1),
                              ColorAt(y0));
        }
    }

    // Decorations, a few per cell, on the side away from the road: every one that reaches into the
    // view, also from outside it or from over the land's edge, so the land drawn in bands (or
    // tiles) shows each whole.
    const float from = std::max(minY, viewBottom - kDecorationAbove), to = std::min(maxY, viewTop + kDecorationBelow);
    if (to < from) return;
    const float cell = 430, s = ctx.pixelsPerUnit;
    const int first = static_cast<int>(std::floor((from - minY) / cell)),
              last = static_cast<int>(std::floor((to - minY) / cell));
    for (int c = first; c <= last; ++c) {
        for (int j = 0; j < 2; ++j) {
            std::uint32_t seed = static_cast<std::uint32_t>(land * 7919 + c * 31 + j * 7 + 1);
            float y = minY + c * cell + (j * 0.5f + LandArt::Hash(seed) * 0.45f) * cell;
            if (y < minY + 120 || y > maxY - 60) continue;
            float road = MapLayout::RoadX(y);
            float side = road > 0 ? -1.0f : 1.0f;
            if (std::fabs(road) < 80) side = (j == 0) ? -1.0f : 1.0f;
            float x = side * (230 + LandArt::Hash(seed * 3) * 220);
            if (std::fabs(x - road) < 230) x = road + side * 240;
            x = std::clamp(x, -470.0f, 470.0f);
            int variant = static_cast<int>(LandArt::Hash(seed * 5) * 6);
            // The night sky keeps its moon rare: at most one in five cells, about one a screen.
            if (variant == LandArt::kMoonVariant && c % 5 != 0) variant = LandArt::kMoonVariant + 3;
            float scale = 0.85f + LandArt::Hash(seed * 11) * 0.35f;
            LandArt::Decoration(p, land, ctx.ToScreen({x, y}), s * scale, variant, ColorAt(y));
        }
    }
}

}  // namespace qb
