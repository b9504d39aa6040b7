/*
 * Draws one LandArt decoration; the rect only places its foot, and its size comes from `scale`.
 */
#include "scenes/LandDecoration.h"

#include "platform/core/GameObject.h"
#include "scenes/LandArt.h"

namespace qb {

void LandDecoration::Draw(DrawContext& ctx) {
    RectF r = ctx.ScreenRect(gameObject()->transform.WorldRect());
    LandArt::Decoration(ctx.painter, land, {r.x + r.w / 2, r.y + r.h}, ctx.pixelsPerUnit * scale, variant);
}

}  // namespace qb
