#include "services/NotificationController.h"

#include "platform/core/Engine.h"
#include "progress/CPlayerPrefs.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "ui/CUtils.h"

namespace qb {

bool NotificationController::Enabled() { return CPlayerPrefs::GetBool(kEnabledKey, true); }

void NotificationController::SetEnabled(bool on) {
    CPlayerPrefs::SetBool(kEnabledKey, on);
    if (!on)
        if (NotificationController* n = instance.get()) n->service().CancelAll();
}

LocalNotifications& NotificationController::service() {
    if (!service_) {
        GameDataController* data = GameDataController::instance.get();
        service_ = std::make_unique<LocalNotifications>(data ? data->dataDir() : Engine::Get().dataDir());
    }
    return *service_;
}

void NotificationController::Start() { StartRoutine(StartUp()); }

Routine NotificationController::StartUp() {
    // After the first frame is on screen: the file written below does not hold up the start.
    co_await NextFrame();
    LocalNotifications::Batch batch(service());  // one write of the file, not three
    service().DeleteChannel(channel_Id);
    service().RegisterChannel({channel_Id, channel_Name, "Generic notifications", 4});
    // Back in the game: what was scheduled at the last departure is void.
    service().CancelAll();
    MarkInGame();
    RefillCheck();
}

void NotificationController::RefillCheck() {
    const double out = CUtils::GetActionTime(kOutGame);
    const double elapsed = CUtils::GetCurrentTime() - out;
    const double period = CurrencyHandler::GetDailyTimeInSeconds();
    if (elapsed <= 0 && period <= 0) return;  // no time has passed: nothing to decide
    if (period > 0 && elapsed / period <= 0.5) return;
    if (GameDataController* data = GameDataController::instance.get()) {
        data->allowedVideoRewardNum = 3;
        data->Save();
    }
    CurrencyHandler::SetAllowedVideoRewardNum(3);
}

void NotificationController::ScheduleReminders() {
    LocalNotifications::Batch batch(service());  // one write of the file, not one a reminder
    service().CancelAll();
    if (!Enabled()) return;
    const double now = CUtils::GetCurrentTime();
    for (int d : delayes) service().Send({channel_Id, kTitle, kText, "red", now + d * 86400.0});
}

void NotificationController::Leave() {
    CUtils::SetActionTime(kOutGame);
    ScheduleReminders();
}

void NotificationController::OnApplicationPause(bool paused) {
    service().CancelAll();
    if (paused) {
        Leave();
    } else {
        MarkInGame();
        RefillCheck();
    }
}

void NotificationController::OnApplicationQuit() { Leave(); }

void NotificationController::Update() {
    // A reminder whose day comes while the game is still open (minimised) is shown now.
    sinceDelivery_ += Engine::Get().time().unscaledDeltaTime;
    if (sinceDelivery_ < 30) return;
    sinceDelivery_ = 0;
    if (service_ && !service_->pending().empty()) service_->DeliverDue(CUtils::GetCurrentTime());
}

}  // namespace qb
