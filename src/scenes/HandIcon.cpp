/*
 * Draws the tutorial hand from rounded rectangles placed relative to the fingertip, with a ring
 * and disc beneath it while pressed. Sizes are in hundredths of the rect's shorter side, so the
 * hand scales as a whole.
 */
#include "scenes/HandIcon.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/gfx/Painter.h"

namespace qb {

void HandIcon::Draw(DrawContext& ctx) {
    RectF r = ctx.ScreenRect(gameObject()->transform.WorldRect());
    float s = std::min(r.w, r.h) / 100.0f;
    // Skips a rect that has shrunk to almost nothing.
    if (s <= 0.01f) return;
    Painter& p = ctx.painter;
    Vec2 tip{r.x + r.w * 0.42f, r.y + 4 * s};
    if (pressed) {
        p.StrokeCircle(tip, 26 * s, 6 * s, {255, 255, 255, 200});
        p.FillCircle(tip, 20 * s, {255, 255, 255, 90});
    }
    Color skin{255, 255, 255, 255}, edge{70, 60, 90, 255};
    // Draws the whole silhouette, widened by grow on all sides.
    auto shape = [&](float grow, Color c) {
        // Index finger, three folded fingers, palm and thumb.
        p.FillRoundedRect({tip.x - 11 * s - grow, tip.y - grow, 22 * s + 2 * grow, 58 * s + 2 * grow}, 11 * s + grow,
                          c);
        for (int i = 0; i < 3; ++i)
            p.FillRoundedRect({tip.x + (9 + i * 17) * s - grow, tip.y + (34 + i * 3) * s - grow, 19 * s + 2 * grow,
                               34 * s + 2 * grow},
                              9 * s + grow, c);
        p.FillRoundedRect({tip.x - 14 * s - grow, tip.y + 48 * s - grow, 74 * s + 2 * grow, 48 * s + 2 * grow},
                          18 * s + grow, c);
        p.FillRoundedRect({tip.x - 34 * s - grow, tip.y + 46 * s - grow, 30 * s + 2 * grow, 20 * s + 2 * grow},
                          10 * s + grow, c);
    };
    p.SoftShadow({tip.x - 30 * s, tip.y + 10 * s, 90 * s, 90 * s}, 20 * s, 16 * s, {20, 10, 40, 70});
    // The widened dark pass must come first; the plain pass over it leaves a 4 * s border and
    // hides the seams between the parts.
    shape(4 * s, edge);
    shape(0, skin);
    p.FillRoundedRect({tip.x - 6 * s, tip.y + 4 * s, 12 * s, 12 * s}, 5 * s, {255, 220, 220, 255});
}

}  // namespace qb
