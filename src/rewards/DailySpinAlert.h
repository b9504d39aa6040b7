#pragma once
#include "services/NotificationAlert.h"

namespace qb {

// The badge on a daily-wheel button: shown while the day's free spin is waiting on this screen (on
// the home screen's way to the map: while a day has passed since the last claim). It pops up when
// the spin becomes ready (and when the screen opens with one ready) and goes once it is taken.
class DailySpinAlert : public NotificationAlert {
public:
    bool IsNotificationAlertVisible() const override;
    void Start() override;
    void Update() override;

private:
    bool shown_ = false;
};

}  // namespace qb
