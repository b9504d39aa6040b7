/*
 * On Show, waits on a timer, then opens the UserLevel window if a popup promotion is available and
 * no other window is current.
 */
#include "ui/dialogs/ShowPromoteDialog.h"

#include "ui/Timer.h"
#include "ui/dialogs/DialogController.h"
#include "ui/dialogs/PromoteController.h"

namespace qb {

void ShowPromoteDialog::Show() {
    Timer::Schedule(this, 0.6f, [] {
        if (!PromoteController::GetPromote(PromoteController::kPopupType)) return;
        if (DialogController* dc = DialogController::instance.get())
            dc->ShowDialog(DialogType::UserLevel, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    });
}

}  // namespace qb
