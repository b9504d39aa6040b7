/*
 * Connects the pause and replay buttons to their actions by adding a click listener in Awake(); an
 * object without a Button gets none.
 */
#include "game/GameButtons.h"

#include "game/MainController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/CUtils.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

void ButtonPause::Awake() {
    if (auto* b = gameObject()->GetComponent<Button>()) b->AddListener([this] { OnButtonClick(); });
}

void ButtonPause::OnButtonClick() {
    if (DialogController* d = DialogController::instance.get())
        d->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
}

void ButtonReplay::Awake() {
    if (auto* b = gameObject()->GetComponent<Button>()) b->AddListener([this] { OnButtonClick(); });
}

void ButtonReplay::OnButtonClick() {
    DialogController* d = DialogController::instance.get();
    // With no dialog controller there is nobody to ask, so the replay starts at once.
    if (!showConfirmDialog || !d) {
        Replay();
        return;
    }
    // The answer comes later, when this button may be gone, so the callback holds a handle and
    // checks it.
    Handle<ButtonReplay> self(this);
    d->ShowYesNoDialog(
        "", "هل تريد إعادة المرحلة من بدايتها؟",
        [self] {
            if (self) self->Replay();
        },
        nullptr, DialogShow::STACK);
}

void ButtonReplay::Replay() { CUtils::ReloadScene(useScreenFader); }

}  // namespace qb
