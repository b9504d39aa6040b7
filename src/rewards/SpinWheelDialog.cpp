/*
 * Closes the wheel window and, if its wheel paid coins, shows their total in a reward pop-up.
 */
#include "rewards/SpinWheelDialog.h"

#include "rewards/RewardDialogController.h"
#include "rewards/SpinWheel.h"

namespace qb {

void SpinWheelDialog::Close() {
    // Read before the base class closes the window, so closing one that is not showing brings up
    // no pop-up.
    const bool closing = isShowing;
    Dialog::Close();
    const SpinWheel* w = wheel.get();
    if (closing && w && w->paidThisShowing > 0) RewardDialogController::Show(w->paidThisShowing);
}

void SpinWheelDialog::CloseClick() {
    PlayButton();
    Close();
}

}  // namespace qb
