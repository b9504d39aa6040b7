/*
 * Places the grid, wheel and word notices for the current screen size, in a stacked or
 * side-by-side arrangement. LateUpdate compares the screen with the size last applied and calls
 * Apply on a difference.
 */
#include "scenes/GameScreenLayout.h"

#include <algorithm>

#include "game/WordRegion.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Canvas.h"

namespace qb {

void GameScreenLayout::Apply() {
    int sw = 0, sh = 0;
    if (Engine::Exists()) Engine::Get().ScreenSize(sw, sh);
    // Returning before the size is recorded means a window with no area leaves the old layout in
    // place.
    if (sw <= 0 || sh <= 0) return;
    appliedWidth_ = sw;
    appliedHeight_ = sh;
    const Vec2 room = Canvas::SizeFor(sw, sh);

    Vec2 gridAt{0, 290}, gridSize{1000, 700};
    float maxCell = 150;
    Vec2 wheelAt{0, kWheelY};
    float wheelScale = 1;
    Vec2 noticeAt{0, kWheelY + 440};
    if (IsLandscape(room)) {
        const float side = SideX(room);
        gridAt = {side, -140};
        // On a canvas 2400 wide, the grid is centred at 600 and is 1200 - 120 = 1080 wide, leaving
        // 60 units free on both sides of its half.
        gridSize = {std::min(room.x / 2 - 120, 1300.f), 1360};
        maxCell = 210;
        wheelAt = {-side, -200};
        wheelScale = 1.25f;
        noticeAt = {-side, -200 + 540};
    }
    if (GameObject* g = grid.get()) {
        g->transform.anchoredPosition = gridAt;
        const Vec2 was = g->transform.size();
        const bool resized = was.x != gridSize.x || was.y != gridSize.y;
        g->transform.SetSize(gridSize);
        // Relayout is skipped when neither the size nor the cell limit has changed.
        if (auto* region = g->GetComponent<WordRegion>(); region && (resized || region->maxCellSize != maxCell)) {
            region->maxCellSize = maxCell;
            region->Relayout();
        }
    }
    if (GameObject* w = wheel.get()) {
        w->transform.anchoredPosition = wheelAt;
        w->transform.localScale = {wheelScale, wheelScale, 1};
    }
    for (const auto& h : {preview, minimumLetterAlert, existMessage})
        if (GameObject* g = h.get()) g->transform.anchoredPosition = noticeAt;
}

void GameScreenLayout::LateUpdate() {
    int sw = 0, sh = 0;
    Engine::Get().ScreenSize(sw, sh);
    if (sw != appliedWidth_ || sh != appliedHeight_) Apply();
}

}  // namespace qb
