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
    if (!closing) return;
    // After the day's spin the reward boxes follow; otherwise what was won shows for a moment.
    if (RewardDialogController::BoxesDue()) {
        RewardDialogController::OfferBoxes();
        return;
    }
    if (w && w->paidThisShowing > 0) RewardDialogController::Show(w->paidThisShowing);
}

void DailyRewardDialog::CloseClick() {
    PlayButton();
    Close();
}

}  // namespace qb
