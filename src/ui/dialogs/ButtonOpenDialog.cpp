/*
 * Ties the Button on the same object to the dialog controller: a click plays the button sound,
 * then asks for the configured dialog.
 */
#include "ui/dialogs/ButtonOpenDialog.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/Sound.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

void ButtonOpenDialog::Awake() {
    if (Button* b = gameObject()->GetComponent<Button>()) {
        // The listener holds a handle, so a click after this component is gone does nothing.
        Handle<ButtonOpenDialog> self(this);
        b->AddListener([self] {
            if (self) self->OnClick();
        });
    }
}

void ButtonOpenDialog::OnClick() {
    if (Sound* s = Sound::instance.get()) s->PlayButton(Sound::Button::Default);
    if (DialogController* dc = DialogController::instance.get()) dc->ShowDialog(dialogType, dialogShow);
}

}  // namespace qb
