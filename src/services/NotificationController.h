#pragma once
#include <array>
#include <memory>

#include "services/LocalNotifications.h"
#include "ui/Singleton.h"

namespace qb {

// Reminds the player who is away that the daily reward waits: eight reminders, one to 180 days
// after leaving, replaced at every departure and cancelled on return. Coming back after more than
// half a daily period refills the videos of the day. Lives for the whole run.
class NotificationController : public Singleton<NotificationController> {
public:
    static constexpr const char* channel_Id = "quillet";
    static constexpr const char* channel_Name = "Quillet Blitz";
    static constexpr const char* kTitle = "\u2764\uFE0F\uFE0F مرحبا \u2764\uFE0F\uFE0F";
    static constexpr const char* kText = "الجائزة اليومية جاهزة. لنذهب . . .";
    static constexpr const char* kOutGame = "out_game";
    // The player's setting (on by default).
    static constexpr const char* kEnabledKey = "notifications_enabled";

    std::array<int, 8> delayes{1, 2, 4, 7, 14, 30, 90, 180};
    bool ingame = false;

    static bool Enabled();
    static void SetEnabled(bool on);

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    LocalNotifications& service();
    // Refills the videos when the player was away more than half a daily period.
    void RefillCheck();
    void ScheduleReminders();
    static void ResetForTests() { instance.reset(); }

private:
    Routine StartUp();
    void MarkInGame() { ingame = true; }
    void Leave();
    std::unique_ptr<LocalNotifications> service_;
    float sinceDelivery_ = 0;
};

}  // namespace qb
