/*
 * Moves the overlay only when the window size differs from the last one handled, so between
 * resizes whatever else moves the object is left alone.
 */
#include "scenes/LandscapeSpot.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Canvas.h"
#include "scenes/GameScreenLayout.h"

namespace qb {

Vec2 LandscapeSpot::PositionFor(Vec2 canvasSize) const {
    if (!GameScreenLayout::IsLandscape(canvasSize)) return portrait;
    return {-GameScreenLayout::SideX(canvasSize), landscapeY};
}

void LandscapeSpot::Start() { Place(); }

void LandscapeSpot::LateUpdate() { Place(); }

void LandscapeSpot::Place() {
    int sw = 0, sh = 0;
    if (Engine::Exists()) Engine::Get().ScreenSize(sw, sh);
    // A zero size is not remembered, so the next frame tries again.
    if (sw <= 0 || sh <= 0 || (sw == placedWidth_ && sh == placedHeight_)) return;
    placedWidth_ = sw;
    placedHeight_ = sh;
    gameObject()->transform.anchoredPosition = PositionFor(Canvas::SizeFor(sw, sh));
}

}  // namespace qb
