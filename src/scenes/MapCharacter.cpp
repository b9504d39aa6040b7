/*
 * Paints the scribe from plain shapes, back to front, with later shapes covering earlier ones.
 * Paint keeps no state: Draw gives it the time, the feet's position in pixels, the scale and
 * whether the figure walks. Offsets and sizes are multiples of s, so the figure scales as a whole.
 */
#include "scenes/MapCharacter.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Painter.h"
#include "platform/tween/TweenManager.h"
#include "scenes/LandArt.h"

namespace qb {

void MapCharacter::Paint(Painter& p, Vec2 feet, float s, float t, bool walking) {
    // At scale 1 the body sways 5 pixels either way about twice a second when walking, and 3
    // pixels about every two seconds when standing.
    float bob = std::sin(t * (walking ? 12.0f : 3.0f)) * (walking ? 5.0f : 3.0f) * s;
    // Placed from the feet without the bob, so the shadow stays on the ground while the body
    // moves.
    LandArt::Ellipse(p, {feet.x, feet.y + 4 * s}, 46 * s, 13 * s, {20, 20, 40, 70});
    Vec2 c{feet.x, feet.y - bob};
    // Feet.
    float step = walking ? std::sin(t * 12.0f) * 8 * s : 0;
    p.FillRoundedRect({c.x - 30 * s + step, c.y - 14 * s, 24 * s, 14 * s}, 7 * s, {90, 60, 50, 255});
    p.FillRoundedRect({c.x + 6 * s - step, c.y - 14 * s, 24 * s, 14 * s}, 7 * s, {90, 60, 50, 255});
    // Robe.
    p.FillPolygon({{c.x - 44 * s, c.y - 10 * s},
                   {c.x + 44 * s, c.y - 10 * s},
                   {c.x + 30 * s, c.y - 86 * s},
                   {c.x - 30 * s, c.y - 86 * s}},
                  {36, 170, 156, 255});
    p.FillRoundedRect({c.x - 40 * s, c.y - 40 * s, 80 * s, 10 * s}, 5 * s, {255, 196, 80, 255});
    // Head and turban.
    Vec2 h{c.x, c.y - 120 * s};
    p.FillCircle(h, 40 * s, {255, 224, 190, 255}, {240, 196, 160, 255});
    p.FillCircle({h.x, h.y - 30 * s}, 36 * s, {255, 150, 70, 255}, {236, 112, 40, 255});
    p.FillRoundedRect({h.x - 42 * s, h.y - 28 * s, 84 * s, 20 * s}, 10 * s, {255, 176, 90, 255});
    p.FillCircle({h.x + 4 * s, h.y - 64 * s}, 9 * s, {255, 220, 120, 255});
    // Face.
    p.FillCircle({h.x - 14 * s, h.y + 4 * s}, 5.5f * s, {50, 40, 60, 255});
    p.FillCircle({h.x + 14 * s, h.y + 4 * s}, 5.5f * s, {50, 40, 60, 255});
    p.FillCircle({h.x - 24 * s, h.y + 16 * s}, 7 * s, {255, 150, 150, 120});
    p.FillCircle({h.x + 24 * s, h.y + 16 * s}, 7 * s, {255, 150, 150, 120});
    std::vector<Vec2> smile;
    for (int i = 0; i <= 8; ++i) {
        // The angle runs from 0.2 to 0.8 of a half turn. Pixel y grows downwards, so the middle
        // point, where the sine is 1, hangs lowest and the mouth curves into a smile.
        float a = 3.14159f * (0.2f + 0.6f * i / 8.0f);
        smile.push_back({h.x + std::cos(a) * 12 * s, h.y + 12 * s + std::sin(a) * 7 * s});
    }
    p.Polyline(smile, 3.5f * s, {120, 60, 60, 255});
    // The quill, held up on the right.
    Vec2 base{c.x + 46 * s, c.y - 50 * s}, tip{c.x + 76 * s, c.y - 170 * s};
    p.FillPolygon({base, {tip.x + 24 * s, tip.y + 30 * s}, tip, {tip.x - 16 * s, tip.y + 50 * s}},
                  {255, 255, 255, 255});
    p.Line(base, tip, 4 * s, {200, 190, 220, 255});
    p.FillCircle(base, 11 * s, {255, 224, 190, 255});
}

void MapCharacter::Draw(DrawContext& ctx) {
    float t = Engine::Exists() ? static_cast<float>(Engine::Get().time().time) : 0;
    Vec2 feet = ctx.ToScreen(gameObject()->transform.position().xy() + Vec2{0, -70});
    // Any tween running on the object counts as walking.
    bool walking = Engine::Exists() && Engine::Get().tweens().IsTweening(gameObject());
    Paint(ctx.painter, feet, ctx.pixelsPerUnit * size, t, walking);
}

}  // namespace qb
