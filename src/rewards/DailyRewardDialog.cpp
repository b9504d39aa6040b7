#include "rewards/DailyRewardDialog.h"

#include "rewards/RewardDialogController.h"
#include "rewards/SpinWheel.h"

namespace qb {

void DailyRewardDialog::Awake() {
    Dialog::Awake();
    enableAd = true;
    enableEscape = true;
}

void DailyRewardDialog::Close() {
    const bool closing = isShowing;
    Dialog::Close();
    const SpinWheel* w = wheel.get();
    if (closing && w && w->paidThisShowing > 0) RewardDialogController::Show(w->paidThisShowing);
}

void DailyRewardDialog::CloseClick() {
    PlayButton();
    Close();
}

}  // namespace qb
