/*
 * Draws four kinds of small scenery from plain shapes, sized to the object's rectangle on the
 * screen. LateUpdate notes which way the object last moved sideways, and Draw combines that flag
 * with the engine clock. Wing and tail beats depend on the clock alone, so critters of one kind
 * beat in step.
 */
#include "scenes/Critter.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Painter.h"
#include "scenes/LandArt.h"

namespace qb {

void Critter::LateUpdate() {
    const float x = transform().position().x;
    // The first update has no earlier position to compare with, so seen_ holds the test back.
    // Steps of 0.01 or less keep the old direction, so a critter that stops or moves straight up
    // does not flip.
    if (seen_ && std::abs(x - lastX_) > 0.01f) facingLeft_ = x < lastX_;
    lastX_ = x;
    seen_ = true;
}

void Critter::Draw(DrawContext& ctx) {
    RectF r = ctx.ScreenRect(gameObject()->transform.WorldRect());
    if (r.w < 2 || r.h < 2) return;
    Painter& p = ctx.painter;
    const Vec2 c = r.Center();
    const float alpha = ctx.alpha;
    const Color body = color.Faded(alpha), trim = accent.Faded(alpha);
    const auto t = static_cast<float>(Engine::Get().time().time);
    const float dir = facingLeft_ ? -1.f : 1.f;
    switch (kind) {
        case Kind::Fish: {
            // Drawn along its own axis; the transform's rotation turns it round, and it is the same
            // upside down, so a fish turned half a turn swims the other way.
            const float wag = std::sin(t * 9) * r.h * 0.12f;
            p.FillPolygon({{c.x - r.w * 0.28f, c.y},
                           {c.x - r.w * 0.5f, c.y - r.h * 0.42f + wag},
                           {c.x - r.w * 0.5f, c.y + r.h * 0.42f + wag}},
                          trim);
            LandArt::Ellipse(p, {c.x + r.w * 0.08f, c.y}, r.w * 0.38f, r.h * 0.36f, body);
            p.FillCircle({c.x + r.w * 0.28f, c.y}, r.h * 0.09f, Color{40, 30, 60, 255}.Faded(alpha));
            break;
        }
        case Kind::Bird: {
            // A gull's "v" with beating wings.
            const float beat = std::sin(t * 7) * r.h * 0.35f;
            const Vec2 tipL{c.x - r.w * 0.5f, c.y - beat}, tipR{c.x + r.w * 0.5f, c.y - beat};
            const Vec2 midL{c.x - r.w * 0.22f, c.y - r.h * 0.25f}, midR{c.x + r.w * 0.22f, c.y - r.h * 0.25f};
            // Only the bird uses dir: its middle point shifts by 4% of the width towards the side
            // it faces.
            p.Polyline({tipL, midL, {c.x + dir * r.w * 0.04f, c.y + r.h * 0.08f}, midR, tipR}, r.h * 0.16f, body);
            break;
        }
        case Kind::Butterfly: {
            // Runs from 0.35 to 1, so the wings narrow but never fold to nothing.
            const float open = 0.35f + 0.65f * std::abs(std::sin(t * 10));
            for (float side : {-1.f, 1.f}) {
                LandArt::Ellipse(p, {c.x + side * r.w * 0.24f * open, c.y - r.h * 0.14f}, r.w * 0.24f * open,
                                 r.h * 0.3f, body);
                LandArt::Ellipse(p, {c.x + side * r.w * 0.17f * open, c.y + r.h * 0.2f}, r.w * 0.16f * open, r.h * 0.2f,
                                 trim);
            }
            p.Line({c.x, c.y - r.h * 0.3f}, {c.x, c.y + r.h * 0.32f}, r.w * 0.06f, Color{70, 50, 80, 255}.Faded(alpha));
            break;
        }
        case Kind::Cloud: {
            // The radius is half the bar's height, which rounds the ends fully. The puffs reach at
            // most 0.34 of the height below the centre and the bar 0.42, so the underside stays
            // flat.
            p.FillRoundedRect({r.x, c.y, r.w, r.h * 0.42f}, r.h * 0.21f, body);
            p.FillCircle({c.x - r.w * 0.18f, c.y + r.h * 0.02f}, r.h * 0.3f, body);
            p.FillCircle({c.x + r.w * 0.12f, c.y - r.h * 0.1f}, r.h * 0.4f, body);
            p.FillCircle({c.x + r.w * 0.33f, c.y + r.h * 0.1f}, r.h * 0.24f, body);
            break;
        }
    }
}

}  // namespace qb
