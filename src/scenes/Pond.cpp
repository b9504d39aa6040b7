/*
 * Paints a few flat shapes from back to front, sized as fractions of the object's screen rectangle
 * so the picture scales with it.
 */
#include "scenes/Pond.h"

#include "platform/core/GameObject.h"
#include "platform/gfx/Painter.h"
#include "scenes/LandArt.h"

namespace qb {

void Pond::Draw(DrawContext& ctx) {
    RectF r = ctx.ScreenRect(gameObject()->transform.WorldRect());
    if (r.w < 4) return;
    const Vec2 c = r.Center();
    Painter& p = ctx.painter;
    LandArt::Ellipse(p, c, r.w * 0.5f, r.h * 0.5f, {92, 150, 96, 255});
    // Each inner ellipse is smaller and sits slightly lower, which leaves the upper rim wider than
    // the lower one.
    LandArt::Ellipse(p, {c.x, c.y + r.h * 0.04f}, r.w * 0.46f, r.h * 0.4f, {86, 170, 214, 255});
    LandArt::Ellipse(p, {c.x, c.y + r.h * 0.08f}, r.w * 0.38f, r.h * 0.26f, {110, 192, 230, 255});
    p.FillRoundedRect({c.x - r.w * 0.22f, c.y - r.h * 0.12f, r.w * 0.16f, r.h * 0.07f}, r.h * 0.035f,
                      {220, 244, 255, 200});
}

}  // namespace qb
