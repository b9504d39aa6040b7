/*
 * Paints a chest from back to front in fractions of its shorter side: shadow, gold, body, lid,
 * lock plate. `open` is the sole input besides the rectangle; it raises the lid, and the body and
 * lid are drawn over the gold, so the gold shows in the gap between them.
 */
#include "scenes/TreasureChest.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/gfx/Painter.h"

namespace qb {

namespace {
constexpr Color kWood{168, 92, 48, 255};
constexpr Color kWoodDark{118, 58, 32, 255};
constexpr Color kBand{255, 204, 74, 255};
constexpr Color kBandDark{214, 146, 28, 255};
}  // namespace

void TreasureChest::Draw(DrawContext& ctx) {
    RectF r = ctx.ScreenRect(gameObject()->transform.WorldRect());
    const float s = std::min(r.w, r.h);
    if (s < 4) return;
    Painter& p = ctx.painter;
    const Vec2 c = r.Center();
    const float w = s * 0.9f, bodyH = s * 0.42f, lidH = s * 0.26f;
    const float bodyTop = c.y + s * 0.02f;
    // Half open lifts the lid by 0.11 of the size; values outside 0..1 are clamped.
    const float lift = std::clamp(open, 0.f, 1.f) * s * 0.22f;

    // Shadow on the ground.
    p.FillRoundedRect({c.x - w * 0.48f, bodyTop + bodyH - s * 0.02f, w * 0.96f, s * 0.07f}, s * 0.035f,
                      {40, 20, 50, 45});

    if (open > 0) {
        // Gold heaped inside, glowing as the lid rises.
        const auto a = static_cast<std::uint8_t>(std::clamp(open, 0.f, 1.f) * 200);
        p.FillCircle({c.x, bodyTop - s * 0.05f}, s * 0.5f, {255, 240, 170, a}, {255, 220, 120, 0});
        // Five coins in a row, the even ones a little higher. For i = -1 the remainder is -1,
        // which still counts as odd.
        for (int i = -2; i <= 2; ++i)
            p.FillCircle({c.x + i * w * 0.16f, bodyTop - s * 0.01f + (i % 2 ? 0 : -s * 0.03f)}, s * 0.09f,
                         {255, 226, 110, 255}, {226, 150, 26, 255});
    }

    // Body with two bands and a lock plate.
    RectF body{c.x - w / 2, bodyTop, w, bodyH};
    p.FillRoundedRect(body, s * 0.05f, kWood, kWoodDark);
    p.FillRect({body.x + w * 0.16f, body.y, w * 0.09f, bodyH}, kBandDark);
    p.FillRect({body.Right() - w * 0.25f, body.y, w * 0.09f, bodyH}, kBandDark);
    p.StrokeRoundedRect(body, s * 0.05f, s * 0.025f, kBandDark);

    // Lid: raised and leaning back when open.
    RectF lid{c.x - w / 2 - s * 0.02f, bodyTop - lidH - lift, w + s * 0.04f, lidH};
    p.FillRoundedRect(lid, s * 0.1f, {196, 112, 60, 255}, kWood);
    p.FillRect({lid.x + w * 0.17f, lid.y, w * 0.09f, lidH}, kBand);
    p.FillRect({lid.Right() - w * 0.27f, lid.y, w * 0.09f, lidH}, kBand);
    p.StrokeRoundedRect(lid, s * 0.1f, s * 0.025f, kBandDark);

    // Closed, the plate straddles the seam between lid and body. Open, it moves down by 0.08 and
    // sits almost wholly on the body, so it does not hang in the gap.
    const RectF plate = RectF::FromCenter({c.x, bodyTop + (open > 0 ? s * 0.08f : 0.f)}, {s * 0.16f, s * 0.18f});
    p.FillRoundedRect(plate, s * 0.03f, kBand, kBandDark);
    p.FillCircle({plate.Center().x, plate.Center().y - s * 0.015f}, s * 0.025f, kWoodDark);
}

void TreasureChest::HashState(std::uint64_t& h) const {
    Graphic::HashState(h);
    // The chest does not animate by itself, so a change of `open` has to show in the state hash.
    HashValue(h, open);
}

}  // namespace qb
