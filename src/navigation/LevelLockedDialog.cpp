/*
 * Builds the locked-level message and shows it through DialogController. ShowFor gives up silently
 * when a dialog is already showing, so a tap does not replace an open window.
 */
#include "navigation/LevelLockedDialog.h"

#include "platform/ui/Text.h"
#include "ui/Paragraph.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

void LevelLockedDialog::ClosePanel() { Close(); }

std::string LevelLockedDialog::Message(int levelToFinish) {
    return "هذه المرحلة مقفلة.\nأكمل المرحلة " + std::to_string(levelToFinish) + " أولاً.";
}

void LevelLockedDialog::ShowFor(int levelToFinish) {
    DialogController* d = DialogController::instance.get();
    if (!d || d->IsDialogShowing()) return;
    auto* dialog = d->GetDialog<LevelLockedDialog>(DialogType::levelLocked);
    if (!dialog) return;
    // Written before the dialog is shown, so it appears with its text in place.
    if (Text* t = dialog->message.get()) Paragraph::Put(t, Message(levelToFinish));
    d->ShowDialog(dialog, DialogShow::REPLACE_CURRENT);
}

}  // namespace qb
