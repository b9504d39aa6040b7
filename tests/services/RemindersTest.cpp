/*
 * Drives pause, resume, quit and restart on a real engine whose wall clock moves only when a test
 * moves it, and checks which reminders are then scheduled, cancelled or shown. Boot starts a game
 * on the fixture's data folder, and a second call to it stands for a later start on the same data.
 * Expected series are compared with what a new LocalNotifications finds for that folder, not with
 * the controller's own state. The same setup also covers the refill of reward videos after a long
 * absence and the alert badge.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "navigation/NavFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/Clock.h"
#include "platform/system/DesktopNotifier.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "services/NotificationAlert.h"
#include "services/NotificationController.h"
#include "ui/CUtils.h"

namespace qb::test {
namespace {

// The real game with the calendar clock in the test's hand.
class Reminders : public NavTest {
protected:
    static constexpr double kStart = 1700000000;
    static constexpr double kDay = 86400;
    void SetUp() override {
        NavTest::SetUp();
        NotificationController::ResetForTests();
        Boot();
    }
    void TearDown() override {
        // The sink goes first, because one set by a test may capture that test's locals, which no
        // longer exist when TearDown runs.
        DesktopNotifier::SetSink(nullptr);
        NotificationController::ResetForTests();
        NavTest::TearDown();
    }
    // A start of the game on the same data folder at the clock's time.
    void Boot(double at = kStart) {
        // The old engine is destroyed before the shared database closes under it, and the database
        // is open again before the next engine is built.
        engine.reset();
        PreferenceDatabase::CloseShared();
        PreferenceDatabase::OpenShared(dataDir);
        NotificationController::ResetForTests();
        auto clock = std::make_unique<FixedWallClock>(at);
        // Ownership of the clock moves into the engine options below, so the raw pointer is taken
        // first. It is good only until the next Boot, which replaces it.
        wall = clock.get();
        engine = std::make_unique<Engine>(EngineOptions{
            .assetsDir = QB_SOURCE_ASSETS, .dataDir = dataDir, .createDisplay = false, .wallClock = std::move(clock)});
        SceneCatalog::RegisterAll(engine->scenes());
        Load(1, 6);
        ctl = NotificationController::instance.get();
        ASSERT_NE(ctl, nullptr);
    }
    // Fire times of the pending reminders, in days after `from`.
    std::vector<double> DaysAfter(double from) {
        std::vector<double> out;
        const LocalNotifications schedule(dataDir);
        // A reminder due at kStart + 172800, measured from kStart, comes out as 2.
        for (auto& r : schedule.pending()) out.push_back((r.fireTime - from) / kDay);
        return out;
    }
    NotificationController* ctl = nullptr;
    FixedWallClock* wall = nullptr;
};

// Days from departure to each reminder. The tests compare these as exact doubles and in this
// order, so the fire times must be whole multiples of 86400 seconds after the departure.
const std::vector<double> kSeries{1, 2, 4, 7, 14, 30, 90, 180};

TEST_F(Reminders, LeavingSchedulesTheSeriesReturningCancelsItAndTheLastDepartureCounts) {
    auto channels = LocalNotifications(dataDir).channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].id, "quillet");
    EXPECT_EQ(channels[0].name, "Quillet Blitz");
    EXPECT_TRUE(DaysAfter(kStart).empty());

    engine->SendApplicationPause(true);
    EXPECT_EQ(DaysAfter(kStart), kSeries);
    auto pending = LocalNotifications(dataDir).pending();
    EXPECT_EQ(pending[0].title, "\u2764\uFE0F\uFE0F مرحبا \u2764\uFE0F\uFE0F");
    EXPECT_EQ(pending[0].text, "الجائزة اليومية جاهزة. لنذهب . . .");

    wall->Advance(3600);
    engine->SendApplicationPause(false);
    EXPECT_TRUE(DaysAfter(kStart).empty()) << "back in the game: nothing pending";

    // Pause, then quit an hour later: one series, from the quit.
    engine->SendApplicationPause(true);
    // The pause happens at kStart + 3600 and the quit at kStart + 7200. Had the pause's series
    // survived, its first reminder would appear as an extra entry at about 0.96 days after the
    // quit.
    wall->Advance(3600);
    engine->SendApplicationQuit();
    EXPECT_EQ(DaysAfter(kStart + 7200), kSeries);

    // The next start cancels them.
    Boot(kStart + 2 * kDay);
    // This start comes after the first reminder's time but before the later ones, so both overdue
    // and future reminders must be gone.
    Frames(2);
    EXPECT_TRUE(DaysAfter(kStart).empty());
}

TEST_F(Reminders, SwitchedOffNothingIsScheduled) {
    // The switch is turned back on below and the same engine quits again at the same clock time,
    // so the switch alone explains the difference between no reminders and eight.
    NotificationController::SetEnabled(false);
    engine->SendApplicationQuit();
    EXPECT_TRUE(DaysAfter(kStart).empty());
    NotificationController::SetEnabled(true);
    engine->SendApplicationQuit();
    EXPECT_EQ(DaysAfter(kStart).size(), 8u);
}

TEST_F(Reminders, VideosAreRefilledAfterMoreThanHalfADayAway) {
    struct Case {
        double away;
        bool refilled;
    };
    // The limit is strict: 43200 seconds away refills nothing, 43201 does. The short absence comes
    // last because measuring it from the previous case's departure would give 43801 seconds and a
    // wrong refill.
    for (const Case c : {Case{12 * 3600.0, false}, Case{12 * 3600.0 + 1, true}, Case{600, false}}) {
        SCOPED_TRACE(c.away);
        // The allowance is held by both the progress data and CurrencyHandler, so both are emptied
        // before each case and both are checked after it.
        GameDataController::instance->allowedVideoRewardNum = 0;
        GameDataController::instance->Save();
        CurrencyHandler::SetAllowedVideoRewardNum(0);
        engine->SendApplicationPause(true);  // leaves: the departure is marked
        wall->Advance(c.away);
        engine->SendApplicationPause(false);
        EXPECT_EQ(GameDataController::instance->allowedVideoRewardNum, c.refilled ? 3 : 0);
        EXPECT_EQ(CurrencyHandler::GetAllowedVideoRewardNum(), c.refilled ? 3 : 0);
    }
}

TEST_F(Reminders, AReminderDueWhileTheGameStillRunsIsShownOnceOnTheDesktop) {
    std::vector<std::string> shown;
    DesktopNotifier::SetSink([&](const std::string& title, const std::string&) { shown.push_back(title); });
    engine->SendApplicationPause(true);  // minimised, still running
    // One second past the first reminder and well short of the second, so exactly one is due and
    // seven of the eight stay pending.
    wall->Advance(kDay + 1);
    Seconds(31);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(DaysAfter(kStart).size(), 7u);
    // The wall clock has not moved, so a second notice here could only be the same reminder shown
    // again.
    Seconds(31);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(Reminders, TheAlertBadgePopsUpAndSettlesAfterItsTime) {
    GameObject* holder = engine->CreateObject("AlertHolder");
    GameObject* badge = holder->CreateChild("Badge");
    auto* anim = holder->AddComponent<Animator>();
    anim->AddState("Idle", AnimationClip::Hold());
    auto* alert = holder->AddComponent<NotificationAlert>();
    alert->notificationObj = badge;
    alert->showAnimationTime = 2;
    Frames(2);
    EXPECT_FALSE(badge->activeSelf()) << "hidden until there is something to say";
    alert->OnAlertNotification();
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_TRUE(anim->GetTrigger("show"));
    // Slightly longer than the showAnimationTime of 2 set above, so the hide trigger must have
    // been set by now.
    Seconds(2.2f);
    EXPECT_TRUE(anim->GetTrigger("hide"));
    alert->OnHideNotification();
    EXPECT_FALSE(badge->activeSelf());
}

}  // namespace
}  // namespace qb::test
