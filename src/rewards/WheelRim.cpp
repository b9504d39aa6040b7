#include "rewards/WheelRim.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/gfx/Painter.h"

namespace qb {

void WheelRim::HashState(std::uint64_t& h) const {
    Graphic::HashState(h);
    HashValue(h, rimWidth);
    HashValue(h, rim);
    HashValue(h, rimDeep);
    HashValue(h, pointer);
}

void WheelRim::Draw(DrawContext& ctx) {
    const Rect local = gameObject()->transform.rect();
    const Affine m = ctx.toScreen * gameObject()->transform.WorldMatrix();
    const Vec2 c = m.Apply(local.Center());
    const float k = m.ScaleX();
    const float R = std::round(0.5f * std::min(local.w, local.h) * k);  // outer edge of the rim
    if (R < 8) return;
    // The picture holds the rim square and, above it, the top of the pointer.
    const float top = std::ceil(R * 0.12f);
    const int w = static_cast<int>(2 * R) + 4, h = static_cast<int>(2 * R + top) + 4;
    std::uint64_t key = 1469598103934665603ull;
    HashState(key);
    HashValue(key, R);
    const Vec2 pc{static_cast<float>(w) / 2, top + 2 + R};
    if (!picture.Ensure(ctx.painter, w, h, key, [&] { Paint(ctx.painter, pc, R, rimWidth * k); })) return;
    const std::uint8_t alpha = static_cast<std::uint8_t>(std::lround(255 * std::clamp(ctx.alpha, 0.0f, 1.0f)));
    const RectF dst{std::round(c.x - pc.x), std::round(c.y - pc.y), static_cast<float>(w), static_cast<float>(h)};
    picture.Draw(ctx.painter, dst, 0, {255, 255, 255, alpha});
}

void WheelRim::Paint(Painter& p, Vec2 c, float R, float w) {
    // The rim: a deep edge, the gold band, a thin light line where it meets the face.
    p.StrokeCircle(c, R - w / 2, w, rimDeep);
    p.StrokeCircle(c, R - w / 2, w * 0.78f, rim);
    p.StrokeCircle(c, R - w * 0.92f, std::max(1.5f, w * 0.12f), {255, 244, 200, 255});
    p.StrokeCircle(c, R - w * 0.06f, std::max(1.5f, w * 0.1f), {150, 86, 14, 255});

    // Hub.
    const float hub = R * 0.17f;
    p.FillCircle({c.x, c.y + hub * 0.12f}, hub * 1.08f, {90, 40, 20, 90});
    p.FillCircle(c, hub, {255, 236, 150, 255}, rimDeep);
    p.StrokeCircle(c, hub, std::max(2.0f, hub * 0.12f), {255, 255, 255, 255});
    p.Star(c, hub * 0.62f, hub * 0.27f, 5, {255, 255, 255, 255});

    // Pointer: a drop hanging over the rim at the top, its tip into the face.
    const float pw = R * 0.13f;
    const float top = c.y - R - pw * 0.35f;
    const float tip = c.y - R + w + pw * 0.55f;
    p.FillPolygon({{c.x - pw, top + pw * 0.6f}, {c.x + pw, top + pw * 0.6f}, {c.x, tip + pw * 0.08f}},
                  {110, 20, 40, 110});
    p.FillCircle({c.x, top + pw * 0.6f}, pw, pointer, {196, 30, 56, 255});
    p.FillPolygon({{c.x - pw * 0.92f, top + pw * 0.75f}, {c.x + pw * 0.92f, top + pw * 0.75f}, {c.x, tip}}, pointer);
    p.FillCircle({c.x, top + pw * 0.6f}, pw * 0.38f, {255, 255, 255, 255});
}

}  // namespace qb
