#include "rewards/DailySpinAlert.h"

#include "rewards/DailyRewardSite.h"
#include "rewards/DailyWheelSite.h"
#include "rewards/SpinWheel.h"

namespace qb {

bool DailySpinAlert::IsNotificationAlertVisible() const {
    // Where the wheel is offered its own rule says; elsewhere (the home screen) the badge says a
    // day has passed, and the map will offer the spin.
    if (DailyRewardSite::hasReward) return SpinWheel::HasReward();
    return DailyWheelSite::FreeSpinDueNow();
}

void DailySpinAlert::Start() {
    NotificationAlert::Start();
    shown_ = IsNotificationAlertVisible();
    if (shown_) OnAlertNotification();
}

void DailySpinAlert::Update() {
    const bool visible = IsNotificationAlertVisible();
    if (visible == shown_) return;
    shown_ = visible;
    if (visible)
        OnAlertNotification();
    else
        OnHideNotification();
}

}  // namespace qb
