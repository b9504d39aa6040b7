/*
 * Sizes a letter tile once in Start, then follows the pointer through a list held by
 * MainController. A tile adds itself to the list when entered; leaving it empties the list unless
 * a drag is running, and the end of the drag resets the listed tiles. The colours are separate:
 * they change only through SetSelected.
 */
#include "game/ButtonScaler.h"

#include <cmath>

#include "game/MainController.h"
#include "game/Pan.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qb {

namespace {
// Maps 7 letters to 0 and 3 letters to 1, clamped outside that range. For 5 letters it gives (5 -
// 7) / (3 - 7) = 0.5, so the default tile side is 60.
float Fraction(int n) { return Clamp01(static_cast<float>(n - 7) / static_cast<float>(3 - 7)); }
}  // namespace

float ButtonScaler::CellSizeFor(int n, float minSize, float maxSize) { return Lerp(minSize, maxSize, Fraction(n)); }

// Rounded up to a whole size: 4 letters give 0.75, and 43 + 0.75 * 10 = 50.5 becomes 51.
float ButtonScaler::FontSizeFor(int n, float minF, float maxF) { return std::ceil(Lerp(minF, maxF, Fraction(n))); }

void ButtonScaler::Start() {
    if (!cell) cell = gameObject();
    MainController* mc = MainController::instance.get();
    // A positive count from MainController wins, then Pan's count; with neither, maxNumLetter
    // gives the smallest tile.
    curNumLetter =
        mc && mc->lettersNumber > 0 ? mc->lettersNumber : (Pan::instance ? Pan::instance->numLetters : maxNumLetter);
    // Uses the tile's own limits, which must differ or the division is by zero.
    float t =
        Clamp01(static_cast<float>(curNumLetter - maxNumLetter) / static_cast<float>(minNumLetter - maxNumLetter));
    cellSize = Lerp(minCellSize, maxCellSize, t);
    fontSize = std::ceil(Lerp(minFont, maxFont, t));
    cell->transform.SetSize({cellSize, cellSize});
    if (Text* label = gameObject()->GetComponentInChildren<Text>(true)) label->fontSize = fontSize;
    SetSelected(selected_);
}

void ButtonScaler::OnPointerEnter(PointerEventData&) {
    // Stops a running tween first, so it cannot overwrite the scale set here.
    Engine::Get().tweens().Kill(gameObject());
    transform().localScale = {1.1f, 1.1f, 1.f};
    if (MainController* mc = MainController::instance.get()) mc->activedImageLetters.emplace_back(gameObject());
}

void ButtonScaler::OnPointerExit(PointerEventData&) {
    MainController* mc = MainController::instance.get();
    // During a drag the tiles already passed stay enlarged and listed until OnEndDrag.
    if (mc && mc->isDraggedStart) return;
    transform().localScale = Vec3::One();
    if (mc) mc->activedImageLetters.clear();
}

void ButtonScaler::OnBeginDrag(PointerEventData&) {
    if (MainController* mc = MainController::instance.get()) mc->isDraggedStart = true;
}

void ButtonScaler::OnEndDrag(PointerEventData&) {
    MainController* mc = MainController::instance.get();
    if (!mc) return;
    for (auto& h : mc->activedImageLetters) {
        GameObject* tile = h.get();
        // A listed tile may have been destroyed since it was entered.
        if (!tile) continue;
        tile->transform.localScale = Vec3::One();
        if (auto* a = tile->GetComponent<Animator>()) a->SetTrigger("Idle");
    }
    mc->activedImageLetters.clear();
    mc->isDraggedStart = false;
}

void ButtonScaler::SetSelected(bool on) {
    selected_ = on;
    if (Image* img = gameObject()->GetComponent<Image>()) {
        img->color = on ? selectedTop : idleTop;
        img->gradientBottom = on ? selectedBottom : idleBottom;
    }
    if (Text* label = gameObject()->GetComponentInChildren<Text>(true)) label->color = on ? selectedText : idleText;
}

}  // namespace qb
