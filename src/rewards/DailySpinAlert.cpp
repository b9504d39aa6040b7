#include "rewards/DailySpinAlert.h"

#include "rewards/SpinWheel.h"

namespace qb {

bool DailySpinAlert::IsNotificationAlertVisible() const { return SpinWheel::HasReward(); }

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
