/*
 * Paints the scroll from simple shapes, laid out on a 100 by 100 grid around the rect's centre and
 * scaled to fit.
 */
#include "scenes/ScrollIcon.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/gfx/Painter.h"
#include "scenes/LandArt.h"

namespace qb {

void ScrollIcon::Draw(DrawContext& ctx) {
    RectF r = ctx.ScreenRect(gameObject()->transform.WorldRect());
    // The shorter side sets the scale, so the scroll keeps its shape: a 200 by 150 rect gives 1.5.
    // At 2 units or less nothing is drawn.
    float s = std::min(r.w, r.h) / 100.0f;
    if (s <= 0.02f) return;
    Painter& p = ctx.painter;
    Vec2 c = r.Center();
    Color paper{255, 240, 200, 255}, paperDeep{236, 206, 150, 255}, roll{222, 180, 120, 255};
    if (opened) {
        p.SoftShadow({c.x - 40 * s, c.y - 30 * s + 6 * s, 80 * s, 64 * s}, 6 * s, 10 * s, {40, 20, 10, 70});
        p.FillRoundedRect({c.x - 36 * s, c.y - 30 * s, 72 * s, 62 * s}, 4 * s, paper, paperDeep);
        // Lines of writing at -16, -4, 8 and 20 from the centre. The last one stops at 6 instead
        // of 24, like the end of a paragraph.
        for (int i = 0; i < 4; ++i)
            p.Line({c.x - 24 * s, c.y - 16 * s + i * 12 * s}, {c.x + (i == 3 ? 6 : 24) * s, c.y - 16 * s + i * 12 * s},
                   3 * s, {170, 130, 90, 200});
        // The rolls come after the paper and the writing so that they cover the sheet's top and
        // bottom edges.
        p.FillRoundedRect({c.x - 46 * s, c.y - 38 * s, 92 * s, 14 * s}, 7 * s, roll, {196, 150, 96, 255});
        p.FillRoundedRect({c.x - 46 * s, c.y + 28 * s, 92 * s, 14 * s}, 7 * s, roll, {196, 150, 96, 255});
    } else {
        p.SoftShadow({c.x - 44 * s, c.y - 20 * s + 6 * s, 88 * s, 40 * s}, 18 * s, 10 * s, {40, 20, 10, 70});
        p.FillRoundedRect({c.x - 40 * s, c.y - 20 * s, 80 * s, 40 * s}, 20 * s, paper, roll);
        p.FillCircle({c.x - 40 * s, c.y}, 20 * s, paperDeep, roll);
        p.FillCircle({c.x - 40 * s, c.y}, 8 * s, {196, 150, 96, 255});
        p.FillRoundedRect({c.x - 6 * s, c.y - 22 * s, 12 * s, 44 * s}, 3 * s, {214, 72, 92, 255});
        p.FillCircle({c.x, c.y + 22 * s}, 9 * s, {190, 50, 70, 255});
    }
}

}  // namespace qb
