// The daily reward on the map: the clock reading and its rounding, when the window opens, the
// daily spin's payment and what a clock moved by hand does.
#include <cmath>
#include <limits>

#include "RewardsFixture.h"
#include "platform/ProtectedPrefs.h"
#include "progress/CurrencyHandler.h"
#include "rewards/DailyClock.h"
#include "rewards/SpinWheelMotion.h"

namespace qb::test {
namespace {

using Map = LevelMapDialogController;

TEST(DailyClockTest, ReadingsAreWholeSecondsHeldInAFloatAndRoundedUp) {
    struct Case {
        double seconds;
        std::int64_t reading;
    };
    const Case cases[] = {
        {1700000065.0, 1700000128},  // nearest multiple of 128 above
        {1700000063.9, 1700000000},  // cut to 1700000063 first, then nearest below
        {1700000064.0, 1700000000},  // a tie goes to the even multiple
        {1700000192.0, 1700000256},  // ... which here is the one above
        {0.4, 0},                    // before the first whole second
        {1.0, 1},
        {16777217.0, 16777216},      // 2^24 + 1 is the first whole number a float cannot hold
        {4102444800.0, 4102444800},  // 2100-01-01: past 2038 the reading keeps counting up
        {-86400.0, -86400},
    };
    for (const Case& c : cases) EXPECT_EQ(DailyClock::ClockReading(c.seconds), c.reading) << std::fixed << c.seconds;
    EXPECT_EQ(DailyClock::ClockReading(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST_F(RewardsTest, TheWindowOpensOnlyOnceTheRoundedReadingIsMoreThanADayOn) {
    ArriveOnMap();
    EXPECT_FALSE(DailyRewardShowing()) << "the first visit only starts the period";
    EXPECT_EQ(Data().lastClaimDailyRewardServerTime, static_cast<std::int64_t>(kStart));
    EXPECT_EQ(ProtectedPrefs::GetInt("temp"), 1);

    struct Case {
        double after;
        bool opens;
    };
    // 86400 s is 675 x 128: a reading exactly a day on is not "more than a day"; the next reading
    // a float can hold, 86528 s on, is.
    const Case cases[] = {{3600, false}, {86400, false}, {86463, false}, {86465, true}, {86528, true}, {200000, true}};
    for (const Case& c : cases) {
        wall->Set(kStart + c.after);
        ArriveOnMap();
        EXPECT_EQ(DailyRewardShowing(), c.opens) << c.after << " s after the claim";
        EXPECT_EQ(Map().hasReward, c.opens);
        EXPECT_EQ(CurrencyHandler::GetDailyTimeInSeconds(), 86400);
    }
    EXPECT_EQ(Data().lastClaimDailyRewardServerTime, static_cast<std::int64_t>(kStart)) << "looking is not claiming";
}

TEST_F(RewardsTest, ComingBackFromALevelNeverOpensTheWindow) {
    ArriveOnMap();
    wall->Advance(3 * 86400);
    for (bool won : {true, false}) {
        SceneStatus::isGameLoadAfterWinLevel = won;
        SceneStatus::isGameLoadAfterPause = !won;
        SceneStatus::winLevelNum = SceneStatus::curLevelNum = 1;
        Load(SceneCatalog::kLevelMap, 4);
        EXPECT_FALSE(DailyRewardShowing()) << (won ? "after a win" : "after a pause");
    }
}

TEST_F(RewardsTest, TheOneTimeResetForgetsAnOldClaimOnce) {
    ArriveOnMap();
    Data().lastClaimDailyRewardServerTime = 5;  // a claim from before the reset existed
    Data().Save();
    ProtectedPrefs::SetInt("temp", 0);
    ArriveOnMap();
    EXPECT_FALSE(DailyRewardShowing());
    EXPECT_EQ(Data().lastClaimDailyRewardServerTime, static_cast<std::int64_t>(kStart));
    Data().lastClaimDailyRewardServerTime = 5;
    Data().Save();
    ArriveOnMap();
    EXPECT_TRUE(DailyRewardShowing()) << "the reset ran once; an old claim now counts";
}

}  // namespace
}  // namespace qb::test

namespace qb::test {
namespace {

// Turns the wheel of the open daily-reward window to its end.
void SpinToTheEnd(Engine& engine) {
    SpinWheel::instance->Spin();
    engine.RunFrames(6);
    for (int i = 0; i < 60 * 30 && SpinWheel::instance && SpinWheel::instance->IsTurning(); ++i) engine.Frame();
}

TEST_F(RewardsTest, AClockMovedByHandNeverPaysTwiceInOnePeriod) {
    ArriveOnMap();
    const std::int64_t first = Data().lastClaimDailyRewardServerTime;

    // Back three days: nothing opens, nothing is forgotten.
    wall->Set(kStart - 3 * 86400);
    ArriveOnMap();
    EXPECT_FALSE(DailyRewardShowing());
    EXPECT_EQ(Data().lastClaimDailyRewardServerTime, first);

    // Forward a year: the window opens and one spin pays, claimed a year on.
    wall->Set(kStart + 365 * 86400.0);
    ArriveOnMap();
    ASSERT_TRUE(DailyRewardShowing());
    Seconds(0.5f);
    const int before = Data().coins;
    SpinToTheEnd(*engine);
    const int paid = Data().coins - before;
    EXPECT_GT(paid, 0);
    EXPECT_EQ(Data().lastClaimDailyRewardServerTime, DailyClock::ClockReading(kStart + 365 * 86400.0));

    // Back to the real day (and on by two): the claim lies ahead, so no window until a day after it.
    for (double at : {kStart, kStart + 2 * 86400.0, kStart + 365 * 86400.0 + 3600}) {
        wall->Set(at);
        ArriveOnMap();
        EXPECT_FALSE(DailyRewardShowing()) << at;
    }
    // The map's button still opens the wheel, which does not turn.
    Map().ShowDailyReward();
    Seconds(0.5f);
    SpinToTheEnd(*engine);
    EXPECT_EQ(Data().coins, before + paid);

    wall->Set(kStart + 366 * 86400.0 + 200);
    ArriveOnMap();
    EXPECT_TRUE(DailyRewardShowing()) << "a day after the last claim";
}

}  // namespace
}  // namespace qb::test
