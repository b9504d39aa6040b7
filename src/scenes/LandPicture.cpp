/*
 * Paints a land's picture between a soft shadow and a white frame, with the engine clock moving
 * it; without an engine it stays at time 0.
 */
#include "scenes/LandPicture.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Painter.h"
#include "scenes/LandArt.h"

namespace qb {

void LandPicture::Draw(DrawContext& ctx) {
    RectF r = ctx.ScreenRect(gameObject()->transform.WorldRect());
    if (r.w < 4) return;
    float t = Engine::Exists() ? static_cast<float>(Engine::Get().time().time) : 0;
    ctx.painter.SoftShadow({r.x, r.y + r.h * 0.02f, r.w, r.h}, r.w * 0.06f, r.w * 0.04f, {40, 20, 60, 70});
    LandArt::Picture(ctx.painter, land, r, t);
    // Same radius as Picture's own 40 * s.
    ctx.painter.StrokeRoundedRect(r, r.w * 40 / 700, r.w * 0.012f, {255, 255, 255, 255});
}

}  // namespace qb
