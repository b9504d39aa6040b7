#pragma once
#include "services/NotificationAlert.h"

namespace qb {

// The badge on a daily-wheel button: shown while the day's free spin is waiting on this screen. It
// pops up when the spin becomes ready (and when the screen opens with one ready) and goes once the
// spin is taken.
class DailySpinAlert : public NotificationAlert {
public:
    bool IsNotificationAlertVisible() const override;
    void Start() override;
    void Update() override;

private:
    bool shown_ = false;
};

}  // namespace qb
