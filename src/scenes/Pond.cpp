#include "scenes/Pond.h"

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/gfx/Painter.h"

namespace qb {

namespace {
std::vector<Vec2> Ellipse(Vec2 c, float rx, float ry) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 40; ++i) {
        const float a = 2 * 3.14159265f * i / 40;
        pts.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return pts;
}
}  // namespace

void Pond::Draw(DrawContext& ctx) {
    RectF r = ctx.ScreenRect(gameObject()->transform.WorldRect());
    if (r.w < 4) return;
    const Vec2 c = r.Center();
    Painter& p = ctx.painter;
    p.FillPolygon(Ellipse(c, r.w * 0.5f, r.h * 0.5f), {92, 150, 96, 255});
    p.FillPolygon(Ellipse({c.x, c.y + r.h * 0.04f}, r.w * 0.46f, r.h * 0.4f), {86, 170, 214, 255});
    p.FillPolygon(Ellipse({c.x, c.y + r.h * 0.08f}, r.w * 0.38f, r.h * 0.26f), {110, 192, 230, 255});
    p.FillRoundedRect({c.x - r.w * 0.22f, c.y - r.h * 0.12f, r.w * 0.16f, r.h * 0.07f}, r.h * 0.035f, {220, 244, 255, 200});
}

}  // namespace qb
