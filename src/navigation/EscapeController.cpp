/*
 * Polls for the moment the key goes down, so holding it asks only once; without a dialog
 * controller the press does nothing.
 */
#include "navigation/EscapeController.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

void EscapeController::Update() {
    if (!Engine::Get().input().GetKeyDown(Key::Escape)) return;
    if (DialogController* d = DialogController::instance.get()) d->ShowDialog(backDialog, dialogShow);
}

}  // namespace qb
