/*
 * Moves a CanvasGroup's alpha towards 0 while the preview shows and back to 1 otherwise, adding
 * the group in Awake if needed.
 */
#include "scenes/GiveWayToPreview.h"

#include <algorithm>

#include "game/TextPreview.h"
#include "platform/core/Engine.h"
#include "platform/render/Canvas.h"

namespace qb {

void GiveWayToPreview::Awake() {
    group_ = gameObject()->GetComponent<CanvasGroup>();
    if (!group_) group_ = gameObject()->AddComponent<CanvasGroup>();
}

void GiveWayToPreview::Update() {
    const TextPreview* preview = TextPreview::instance.get();
    const float target = preview && preview->Showing() ? 0.0f : 1.0f;
    // A 0.015 second frame moves alpha by 0.1; a zero fadeSeconds switches it at once.
    const float step = fadeSeconds > 0 ? Engine::Get().time().unscaledDeltaTime / fadeSeconds : 1.0f;
    group_->alpha = MoveTowards(group_->alpha, target, step);
}

}  // namespace qb
