/*
 * Paints the locate pictogram in one colour, with each measure a fraction of the shorter side, so
 * it stays round and centred in a rectangle of any shape.
 */
#include "scenes/TargetIcon.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/gfx/Painter.h"

namespace qb {

void TargetIcon::Draw(DrawContext& ctx) {
    RectF r = ctx.ScreenRect(gameObject()->transform.WorldRect());
    float s = std::min(r.w, r.h);
    if (s < 2) return;
    Vec2 c = r.Center();
    Painter& p = ctx.painter;
    p.StrokeCircle(c, s * 0.28f, s * 0.09f, color);
    p.FillCircle(c, s * 0.11f, color);
    // The ticks end at 0.48, just inside the half side of 0.5.
    float in = s * 0.34f, out = s * 0.48f, w = s * 0.09f;
    p.Line({c.x, c.y - in}, {c.x, c.y - out}, w, color);
    p.Line({c.x, c.y + in}, {c.x, c.y + out}, w, color);
    p.Line({c.x - in, c.y}, {c.x - out, c.y}, w, color);
    p.Line({c.x + in, c.y}, {c.x + out, c.y}, w, color);
}

}  // namespace qb
