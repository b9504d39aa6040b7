/*
 * Draws the pictogram chosen by `kind` from plain shapes. Draw turns the object's rect into screen
 * space, takes its centre and shorter side, and gives the shapes as fractions of that side, so an
 * icon keeps its proportions at different sizes. Screen y grows downward, so subtracting from c.y
 * moves up. Arc supplies the points of curved strokes and ArrowHead finishes those that point
 * somewhere. The struck-out bar comes last, over whatever the switch drew.
 */
#include "ui/kit/Icon.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/gfx/Painter.h"

namespace qb {

namespace {

// Returns steps + 1 points with both ends included, so back() lies exactly on toDeg. From 20 to
// 160 degrees in 16 steps gives 17 points, 8.75 degrees apart. `steps` must be above zero because
// it divides.
std::vector<Vec2> Arc(Vec2 c, float r, float fromDeg, float toDeg, int steps) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= steps; ++i) {
        float a = (fromDeg + (toDeg - fromDeg) * i / steps) * kPi / 180;
        // Minus on y because screen y grows downward: rising angles then run counterclockwise as
        // seen, with 90 degrees at the top.
        pts.push_back({c.x + r * std::cos(a), c.y - r * std::sin(a)});
    }
    return pts;
}

// `dir` may have any length except zero, as it is normalized here. The point lands 0.2 * size
// beyond `tip`, and the two back corners lie one size behind it, 0.7 * size to either side.
void ArrowHead(Painter& p, Vec2 tip, Vec2 dir, float size, Color c) {
    Vec2 d = dir.Normalized(), n{-d.y, d.x};
    p.FillPolygon({tip + d * size * 0.2f, tip - d * size + n * size * 0.7f, tip - d * size - n * size * 0.7f}, c);
}
}  // namespace

void Icon::Draw(DrawContext& ctx) {
    RectF r = ctx.ScreenRect(gameObject()->transform.WorldRect());
    // The shorter side keeps the icon inside a rect that isn't square.
    float s = std::min(r.w, r.h);
    if (s < 2) return;
    Painter& p = ctx.painter;
    Vec2 c = r.Center();
    float lw = s * 0.12f;
    switch (kind) {
        case Kind::Pause:
            p.FillRoundedRect(RectF::FromCenter({c.x - s * 0.17f, c.y}, {s * 0.2f, s * 0.7f}), s * 0.07f, color);
            p.FillRoundedRect(RectF::FromCenter({c.x + s * 0.17f, c.y}, {s * 0.2f, s * 0.7f}), s * 0.07f, color);
            break;
        case Kind::Shuffle: {
            // Both arcs run counterclockwise, the upper from right to left and the lower from left
            // to right. The 40 degrees left open at each side make room for the arrowheads.
            auto top = Arc(c, s * 0.34f, 20, 160, 16);
            auto bottom = Arc(c, s * 0.34f, 200, 340, 16);
            p.Polyline(top, lw, color);
            p.Polyline(bottom, lw, color);
            // The last segment of the arc gives the direction, so the head follows the curve where
            // it ends.
            ArrowHead(p, top.back(), top.back() - top[top.size() - 2], s * 0.2f, color);
            ArrowHead(p, bottom.back(), bottom.back() - bottom[bottom.size() - 2], s * 0.2f, color);
            break;
        }
        case Kind::Hint:
            p.FillCircle({c.x, c.y - s * 0.1f}, s * 0.3f, color);
            p.FillRoundedRect(RectF::FromCenter({c.x, c.y + s * 0.28f}, {s * 0.26f, s * 0.16f}), s * 0.04f, color);
            // The shine stays white whatever the icon's colour.
            p.FillCircle({c.x - s * 0.1f, c.y - s * 0.2f}, s * 0.07f, {255, 255, 255, 170});
            break;
        case Kind::Home:
            p.FillPolygon({{c.x, c.y - s * 0.42f}, {c.x + s * 0.45f, c.y}, {c.x - s * 0.45f, c.y}}, color);
            p.FillRect({c.x - s * 0.3f, c.y - s * 0.02f, s * 0.6f, s * 0.4f}, color);
            break;
        case Kind::Back:
        case Kind::Forward: {
            // The screen reads right to left: back points right, forward points left.
            const float d = kind == Kind::Back ? 1.f : -1.f;
            // The shaft runs on to 0.2 s, past the back of the head at 0.38 - 0.28 = 0.1 s, so the
            // two overlap without a gap.
            p.Line({c.x - d * s * 0.3f, c.y}, {c.x + d * s * 0.2f, c.y}, lw * 1.2f, color);
            ArrowHead(p, {c.x + d * s * 0.38f, c.y}, {d, 0}, s * 0.28f, color);
            break;
        }
        case Kind::Close:
            p.Line({c.x - s * 0.28f, c.y - s * 0.28f}, {c.x + s * 0.28f, c.y + s * 0.28f}, lw * 1.3f, color);
            p.Line({c.x + s * 0.28f, c.y - s * 0.28f}, {c.x - s * 0.28f, c.y + s * 0.28f}, lw * 1.3f, color);
            break;
        case Kind::Sound:
            // The box ends at -0.2 s and the cone begins at -0.22 s; the small overlap hides the
            // seam.
            p.FillRect({c.x - s * 0.38f, c.y - s * 0.13f, s * 0.18f, s * 0.26f}, color);
            p.FillPolygon({{c.x - s * 0.22f, c.y - s * 0.13f},
                           {c.x + s * 0.02f, c.y - s * 0.36f},
                           {c.x + s * 0.02f, c.y + s * 0.36f},
                           {c.x - s * 0.22f, c.y + s * 0.13f}},
                          color);
            // The waves are centred on the mouth of the cone and span 45 degrees above and below
            // the horizontal.
            p.Polyline(Arc({c.x + s * 0.02f, c.y}, s * 0.22f, -45, 45, 10), lw * 0.8f, color);
            p.Polyline(Arc({c.x + s * 0.02f, c.y}, s * 0.36f, -45, 45, 12), lw * 0.8f, color);
            break;
        case Kind::Music:
            p.FillCircle({c.x - s * 0.18f, c.y + s * 0.25f}, s * 0.13f, color);
            p.FillCircle({c.x + s * 0.22f, c.y + s * 0.17f}, s * 0.13f, color);
            // Each stem stands just inside the right edge of its note head: -0.18 + 0.13 = -0.05 s
            // is the edge, -0.07 s the stem.
            p.Line({c.x - s * 0.07f, c.y + s * 0.25f}, {c.x - s * 0.07f, c.y - s * 0.32f}, lw * 0.8f, color, false);
            p.Line({c.x + s * 0.33f, c.y + s * 0.17f}, {c.x + s * 0.33f, c.y - s * 0.4f}, lw * 0.8f, color, false);
            p.Line({c.x - s * 0.07f, c.y - s * 0.32f}, {c.x + s * 0.33f, c.y - s * 0.4f}, lw * 1.4f, color, false);
            break;
        case Kind::Star:
            p.Star(c, s * 0.48f, s * 0.22f, 5, color);
            break;
        // Only the alpha of `color` counts here: the golds are fixed, so a tint has no effect
        // while a fade still works.
        case Kind::Coin:
            // A gold coin: a rim, a raised inner face with a stamped bar, and a shine, so it
            // never reads as the star of the extra words.
            p.FillCircle(c, s * 0.46f, {255, 226, 110, color.a}, {226, 150, 26, color.a});
            p.StrokeCircle(c, s * 0.43f, s * 0.05f, {196, 122, 16, color.a});
            p.StrokeCircle(c, s * 0.31f, s * 0.04f, {255, 246, 200, color.a});
            p.FillRoundedRect(RectF::FromCenter(c, {s * 0.13f, s * 0.36f}), s * 0.06f, {214, 140, 22, color.a});
            // The shine takes 0.8 of the icon's alpha, so 255 gives 204.
            p.FillCircle({c.x - s * 0.2f, c.y - s * 0.22f}, s * 0.06f,
                         {255, 255, 255, static_cast<std::uint8_t>(color.a * 0.8f)});
            break;
        case Kind::Lock:
            // The shackle is a half circle centred on the top edge of the body, so its ends meet
            // the body.
            p.Polyline(Arc({c.x, c.y - s * 0.05f}, s * 0.22f, 0, 180, 14), lw, color);
            p.FillRoundedRect({c.x - s * 0.32f, c.y - s * 0.05f, s * 0.64f, s * 0.45f}, s * 0.08f, color);
            break;
        case Kind::Play:
            // The triangle reaches further right than left to look centred: its corners average
            // -0.04 s across.
            p.FillPolygon(
                {{c.x - s * 0.25f, c.y - s * 0.35f}, {c.x + s * 0.38f, c.y}, {c.x - s * 0.25f, c.y + s * 0.35f}},
                color);
            break;
        case Kind::Replay: {
            // Going on past 360 keeps the sweep counterclockwise: 300 degrees from 120 round to
            // 60, leaving a 60 degree gap at the top for the arrowhead.
            auto arc = Arc(c, s * 0.32f, 120, 420, 28);
            p.Polyline(arc, lw, color);
            ArrowHead(p, arc.back(), arc.back() - arc[arc.size() - 2], s * 0.22f, color);
            break;
        }
        case Kind::Lightning:
            p.FillPolygon({{c.x + s * 0.12f, c.y - s * 0.45f},
                           {c.x - s * 0.28f, c.y + s * 0.06f},
                           {c.x - s * 0.02f, c.y + s * 0.06f},
                           {c.x - s * 0.14f, c.y + s * 0.45f},
                           {c.x + s * 0.28f, c.y - s * 0.08f},
                           {c.x + s * 0.02f, c.y - s * 0.08f}},
                          color);
            break;
        case Kind::Trophy:
            // A cup on a stem and a base, with two handles.
            p.FillPolygon({{c.x - s * 0.3f, c.y - s * 0.36f},
                           {c.x + s * 0.3f, c.y - s * 0.36f},
                           {c.x + s * 0.2f, c.y + s * 0.06f},
                           {c.x - s * 0.2f, c.y + s * 0.06f}},
                          color);
            p.StrokeCircle({c.x - s * 0.3f, c.y - s * 0.2f}, s * 0.12f, lw * 0.7f, color);
            p.StrokeCircle({c.x + s * 0.3f, c.y - s * 0.2f}, s * 0.12f, lw * 0.7f, color);
            p.FillRect({c.x - s * 0.06f, c.y + s * 0.04f, s * 0.12f, s * 0.2f}, color);
            p.FillRoundedRect({c.x - s * 0.22f, c.y + s * 0.24f, s * 0.44f, s * 0.12f}, s * 0.04f, color);
            break;
        case Kind::Grid:
            // The offsets of -0.5 and 0.5 put tile centres 0.23 s from the middle. Tiles 0.36 s
            // wide at a pitch of 0.46 s leave a gap of 0.1 s.
            for (int row = 0; row < 2; ++row)
                for (int col = 0; col < 2; ++col)
                    p.FillRoundedRect(
                        RectF::FromCenter({c.x + (col - 0.5f) * s * 0.46f, c.y + (row - 0.5f) * s * 0.46f},
                                          {s * 0.36f, s * 0.36f}),
                        s * 0.08f, color);
            break;
        case Kind::Check:
            p.Polyline({{c.x - s * 0.32f, c.y + s * 0.02f},
                        {c.x - s * 0.08f, c.y + s * 0.26f},
                        {c.x + s * 0.34f, c.y - s * 0.26f}},
                       lw * 1.2f, color);
            break;
        case Kind::Gear: {
            // Eight teeth round a ring.
            for (int i = 0; i < 8; ++i) {
                const float a = static_cast<float>(i) * kPi / 4;
                const Vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
                const float in = s * 0.26f, out = s * 0.46f, hw = s * 0.075f;
                // A tooth is wider at its root, by the factor 1.2, than at its tip. Its root at
                // 0.26 s lies close to the ring's radius of 0.25 s, so ring and teeth join.
                p.FillPolygon({c + d * in + n * hw * 1.2f, c + d * out + n * hw, c + d * out - n * hw,
                               c + d * in - n * hw * 1.2f},
                              color);
            }
            p.StrokeCircle(c, s * 0.25f, s * 0.14f, color);
            break;
        }
        case Kind::Book:
            // Two pages rising from the spine, with a gap for the fold.
            for (float side : {-1.f, 1.f}) {
                // Mirrors x by `side`, so one set of corners serves both pages; the inner edges at
                // 0.05 s on either side leave a fold of 0.1 s.
                auto at = [&](float x, float y) { return Vec2{c.x + side * x * s, c.y + y * s}; };
                p.FillPolygon({at(0.05f, -0.20f), at(0.46f, -0.30f), at(0.46f, 0.22f), at(0.05f, 0.32f)}, color);
            }
            break;
    }
    // Measured from the edges of the rect rather than from the centre, so in a wide rect the bar
    // still runs from near the lower left corner to near the upper right one.
    if (struckOut)
        p.Line({r.x + s * 0.15f, r.Bottom() - s * 0.15f}, {r.Right() - s * 0.15f, r.y + s * 0.15f}, lw,
               {214, 72, 92, color.a});
}

// Adds the two fields Draw reads beyond those of Graphic. A new field that changes the drawing
// belongs here too, or the hash stays the same when the picture changes.
void Icon::HashState(std::uint64_t& h) const {
    Graphic::HashState(h);
    HashValue(h, kind);
    HashValue(h, struckOut);
}

}  // namespace qb
