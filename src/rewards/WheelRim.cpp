#include "rewards/WheelRim.h"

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
    const float R = 0.5f * std::min(local.w, local.h) * k;  // outer edge of the rim
    const float w = rimWidth * k;
    if (R < 8) return;
    Painter& p = ctx.painter;
    auto fade = [&](Color col) {
        col.a = static_cast<std::uint8_t>(static_cast<float>(col.a) * std::clamp(ctx.alpha, 0.0f, 1.0f));
        return col;
    };
    // The rim: a deep edge, the gold band, a thin light line where it meets the face.
    p.StrokeCircle(c, R - w / 2, w, fade(rimDeep));
    p.StrokeCircle(c, R - w / 2, w * 0.78f, fade(rim));
    p.StrokeCircle(c, R - w * 0.92f, std::max(1.5f, w * 0.12f), fade({255, 244, 200, 255}));
    p.StrokeCircle(c, R - w * 0.06f, std::max(1.5f, w * 0.1f), fade({150, 86, 14, 255}));

    // Hub.
    const float hub = R * 0.17f;
    p.FillCircle({c.x, c.y + hub * 0.12f}, hub * 1.08f, fade({90, 40, 20, 90}));
    p.FillCircle(c, hub, fade({255, 236, 150, 255}), fade(rimDeep));
    p.StrokeCircle(c, hub, std::max(2.0f, hub * 0.12f), fade({255, 255, 255, 255}));
    p.Star(c, hub * 0.62f, hub * 0.27f, 5, fade({255, 255, 255, 255}));

    // Pointer: a drop hanging over the rim at the top, its tip into the face.
    const float pw = R * 0.13f;
    const float top = c.y - R - pw * 0.35f;
    const float tip = c.y - R + w + pw * 0.55f;
    p.FillPolygon({{c.x - pw, top + pw * 0.6f}, {c.x + pw, top + pw * 0.6f}, {c.x, tip + pw * 0.08f}},
                  fade({110, 20, 40, 110}));
    p.FillCircle({c.x, top + pw * 0.6f}, pw, fade(pointer), fade({196, 30, 56, 255}));
    p.FillPolygon({{c.x - pw * 0.92f, top + pw * 0.75f}, {c.x + pw * 0.92f, top + pw * 0.75f}, {c.x, tip}},
                  fade(pointer));
    p.FillCircle({c.x, top + pw * 0.6f}, pw * 0.38f, fade({255, 255, 255, 255}));
}

}  // namespace qb
