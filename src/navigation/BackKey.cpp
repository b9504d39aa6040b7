/*
 * Runs onBack on Escape unless a dialog or blocked holds the key.
 */
#include "navigation/BackKey.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

bool BackKey::Held(bool& heldBefore, const std::function<bool()>& extra) {
    DialogController* d = DialogController::instance.get();
    const bool now = (d && d->IsDialogShowing()) || (extra && extra());
    const bool held = now || heldBefore;
    // Stores now, not held, so the hold ends one frame after closing.
    heldBefore = now;
    return held;
}

void BackKey::Update() {
    const bool pressed = Engine::Get().input().GetKeyDown(Key::Escape);
    // Runs every frame to keep heldBefore_ current.
    const bool held = Held(heldBefore_, blocked);
    if (pressed && !held && onBack) onBack();
}

}  // namespace qb
