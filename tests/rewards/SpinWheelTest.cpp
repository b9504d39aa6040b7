// The prize wheel: its sector table, the turn's phases and fairness, and the spin in the
// daily-reward window as a player makes it.
#include <array>
#include <random>

#include "RewardsFixture.h"
#include "navigation/LevelMapDialogController.h"
#include "platform/AudioSystem.h"
#include "progress/CurrencyHandler.h"
#include "rewards/DailyClock.h"
#include "rewards/SpinWheelMotion.h"
#include "rewards/WheelFace.h"
#include "services/AdManager.h"

namespace qb::test {
namespace {

using Motion = SpinWheelMotion;
using Map = LevelMapDialogController;

// Each sector is 45 degrees wide and owns its lower edge: 44.999 still pays 30, while 45 pays 60.
// 360 is the exception, staying in the last sector for 15 instead of wrapping round to the first.
// Angles outside 0 to 360 return the fallback passed as the second argument.
TEST(SpinWheelSectorsTest, BoundaryAnglesPayTheSectorTheyOpen) {
    struct Case {
        float angle;
        int coins;
    };
    const Case cases[] = {
        {0, 30},   {44.999f, 30}, {45, 60},      {89.99f, 60}, {90, 15},     {135, 120}, {180, 50},
        {225, 20}, {270, 90},     {314.99f, 90}, {315, 15},    {359.9f, 15}, {360, 15},
    };
    for (const Case& c : cases) EXPECT_EQ(Motion::PrizeForAngle(c.angle, -1), c.coins) << c.angle;
    for (float outside : {-0.01f, 360.01f, -90.0f}) EXPECT_EQ(Motion::PrizeForAngle(outside, 77), 77) << outside;
    // Adding three turns to -900 gives 180; a whole negative turn comes back to 0.
    EXPECT_FLOAT_EQ(Motion::Normalize(-900), 180);
    EXPECT_FLOAT_EQ(Motion::Normalize(-360), 0);
}

// The labels are in Arabic digits and read 30, 60, 15, 120, 50, 20, 90 and 15, the same order in
// which PrizeForAngle pays from 0 degrees upwards. A face out of step with that order would show
// one prize and pay another.
TEST(SpinWheelSectorsTest, TheFaceIsLabelledFromTheTable) {
    const char* expected[] = {"٣٠", "٦٠", "١٥", "١٢٠", "٥٠", "٢٠", "٩٠", "١٥"};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(WheelFace::SectorLabel(k), expected[k]) << k;
}

// One whole turn at 60 frames a second.
float Spin(float start, std::mt19937& rng, int* frames = nullptr) {
    Motion m(start);
    int n = 0;
    // Step returns true once the wheel has stopped. The cap of 3600 frames, a minute of turning,
    // keeps a motion that never ends from hanging the test.
    while (!m.Step(1.0f / 60, rng)) {
        ++n;
        if (n > 60 * 60) break;
    }
    if (frames) *frames = n;
    return Motion::Normalize(m.angle());
}

TEST(SpinWheelMotionTest, SpeedsUpHoldsFullSpeedThenStopsExactlyOnItsTarget) {
    std::mt19937 rng(7);
    Motion m(100);
    int frames = 0;
    float lastAngle = m.angle();
    bool turnedClockwise = true;
    // The phases are walked one at a time with fixed steps of 1/60 s, so that frame counts can
    // stand for durations.
    while (m.phase() == Motion::Phase::SpeedUp) {
        m.Step(1.0f / 60, rng);
        ++frames;
    }
    EXPECT_EQ(frames, 61) << "a second to full speed, then the first full-speed frame";
    EXPECT_FLOAT_EQ(m.velocity(), 700);
    while (m.phase() == Motion::Phase::FullSpeed) {
        m.Step(1.0f / 60, rng);
        ++frames;
    }
    // One frame of slack allows for rounding when many steps of 1/60 are added up in floating
    // point.
    EXPECT_NEAR(frames, 61 + 120, 1) << "two seconds at full speed";
    // The target is known once full speed ends. It lies between a quarter turn and three and three
    // quarter turns below zero, as clockwise turning lowers the angle.
    EXPECT_GE(m.target(), -1350);
    EXPECT_LE(m.target(), -90);
    lastAngle = m.angle();
    while (!m.Step(1.0f / 60, rng)) {
        turnedClockwise = turnedClockwise && m.angle() <= lastAngle;
        lastAngle = m.angle();
        ASSERT_LT(++frames, 60 * 30) << "never stops";
    }
    EXPECT_TRUE(turnedClockwise);
    // Compared exactly, because the prize is read from the resting angle and a small drift could
    // carry it over a sector's edge.
    EXPECT_EQ(m.angle(), m.target()) << "lands on the stop angle exactly";
    EXPECT_EQ(m.phase(), Motion::Phase::Stopped);
}

TEST(SpinWheelMotionTest, EverySectorComesUpAboutAnEighthOfTheTime) {
    constexpr int kSpins = 8000;
    // A fixed seed makes the run repeatable. With 8000 spins the standard deviation of one
    // sector's share is about 0.0037, so the tolerance of 0.015 is roughly four of them.
    std::mt19937 rng(20261224);
    std::uniform_real_distribution<float> start(0, 360);
    std::array<int, 8> hits{};
    int fifteens = 0;
    for (int i = 0; i < kSpins; ++i) {
        const float a = Spin(start(rng), rng);
        ++hits[static_cast<std::size_t>(Motion::SectorForAngle(a))];
        fifteens += Motion::PrizeForAngle(a, 0) == 15;
    }
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(hits[k] / double(kSpins), 0.125, 0.015) << "sector " << k;
    EXPECT_NEAR(fifteens / double(kSpins), 0.25, 0.02) << "two sectors pay 15";
}

}  // namespace
}  // namespace qb::test

namespace qb::test {
namespace {

class DailySpinTest : public RewardsTest {
protected:
    // A day and a bit after the first visit, on the map with the window open.
    void OpenWithReward() {
        // The first visit merely starts the period. 90000 s is 25 hours, enough for the rounded
        // reading to be more than 86400 s on at the second visit.
        ArriveOnMap();
        wall->Advance(90000);
        ArriveOnMap();
        ASSERT_TRUE(DailyRewardShowing());
        Seconds(0.5f);
    }
    // Dereferences the current wheel, so it may be called only while a daily-reward window has
    // one.
    SpinWheel& Wheel() const { return *SpinWheel::instance.get(); }
    bool Active(const char* name) const {
        GameObject* g = engine->Find(name);
        return g && g->activeInHierarchy();
    }
};

TEST_F(DailySpinTest, TheDailySpinPaysItsSectorAndRecordsTheClaimOnce) {
    OpenWithReward();
    const int before = Data().coins;
    const float shownAt = Wheel().WheelAngle();
    ASSERT_EQ(Run("tap ButtonSpin\nwait 1s\n"), "");
    EXPECT_TRUE(Wheel().IsTurning());
    EXPECT_NE(Wheel().WheelAngle(), shownAt);
    // At most 1800 frames; the check after the loop tells a wheel that stopped from one that ran
    // into the limit.
    for (int i = 0; i < 60 * 30 && Wheel().IsTurning(); ++i) engine->Frame();
    ASSERT_FALSE(Wheel().IsTurning());
    // The expected prize is worked out from where the wheel came to rest, so the test holds for
    // whichever sector comes up. The fallback of -1 would expose an angle outside the table.
    const int prize = SpinWheelMotion::PrizeForAngle(Wheel().WheelAngle(), -1);
    EXPECT_EQ(Wheel().coinMount, prize);
    EXPECT_EQ(Data().coins, before + prize);
    EXPECT_FALSE(CurrencyHandler::Alert());
    // The claim is stored as a rounded reading, not the exact second: 1700090000 becomes
    // 1700089984, the nearest multiple of 128.
    EXPECT_EQ(Data().lastClaimDailyRewardServerTime, DailyClock::ClockReading(kStart + 90000));
    EXPECT_FALSE(Map().hasReward);
    EXPECT_TRUE(Active("PrizeWheelCoin"));
    EXPECT_TRUE(Active("ButtonVideoSpin"));
    EXPECT_FALSE(Active("ButtonSpin"));

    // The same showing cannot spin the daily wheel again, even were the flag set once more.
    Map().hasReward = true;
    Wheel().Spin();
    Seconds(1);
    EXPECT_FALSE(Wheel().IsTurning());
    EXPECT_EQ(Data().coins, before + prize);

    // Closing offers the day's reward boxes (RewardBoxesTest); left for later here.
    Map().hasReward = false;
    ASSERT_EQ(Run("tap DailyRewardDialog/ButtonClose\nwait 30\nexpect Box_0\ntap ButtonLater\nwait 10\n"), "");
    EXPECT_EQ(engine->Find("RewardPopup"), nullptr);

    ArriveOnMap();
    EXPECT_FALSE(DailyRewardShowing()) << "claimed for this period";
}

TEST_F(DailySpinTest, AWatchedVideoGivesOneMoreSpinThatPaysButClaimsNothing) {
    // The manager's state outlives a single test, so it is reset here and again at the end.
    AdManager::ResetForTests();
    Load(SceneCatalog::kHome, 4);  // where the advertising manager comes to life
    OpenWithReward();
    AdManager* ads = AdManager::instance.get();
    ASSERT_NE(ads, nullptr);
    auto spinToTheEnd = [&] {
        for (int i = 0; i < 60 * 30 && Wheel().IsTurning(); ++i) engine->Frame();
    };
    Wheel().Spin();
    // Gives the requested turn time to begin; without it the loop could see a wheel that is not
    // turning yet and end at once.
    Seconds(0.1f);
    spinToTheEnd();
    const int afterDaily = Data().coins;
    const std::int64_t claim = Data().lastClaimDailyRewardServerTime;

    // A skipped video gives nothing and leaves the button to try again.
    ads->UseTestNetwork(TestAdNetwork::Mode::Skip);
    ASSERT_EQ(Run("tap ButtonVideoSpin\nwait 3s\n"), "");
    EXPECT_FALSE(Wheel().IsTurning());
    EXPECT_EQ(Data().coins, afterDaily);
    EXPECT_TRUE(Active("ButtonVideoSpin"));

    ads->UseTestNetwork(TestAdNetwork::Mode::Fill);
    // A one-second video fits well inside the three-second wait. The turn needs three seconds
    // before it even starts to slow down, so the wheel is still moving when it is checked.
    ads->testNetwork()->playSeconds = 1;
    ASSERT_EQ(Run("tap ButtonVideoSpin\nwait 3s\n"), "");
    EXPECT_TRUE(Wheel().IsTurning());
    spinToTheEnd();
    const int prize = SpinWheelMotion::PrizeForAngle(Wheel().WheelAngle(), -1);
    EXPECT_EQ(Data().coins, afterDaily + prize);
    EXPECT_EQ(Data().lastClaimDailyRewardServerTime, claim) << "the video spin claims nothing";
    EXPECT_TRUE(Active("ButtonContinue"));
    EXPECT_FALSE(Active("ButtonVideoSpin"));
    EXPECT_FALSE(Active("ButtonSpin"));
    ASSERT_EQ(Run("tap ButtonContinue\nwait 30\n"), "");
    EXPECT_FALSE(DailyRewardShowing());
    AdManager::ResetForTests();
}

TEST_F(DailySpinTest, TicksComeOncePerTwentyDegreesAndTheClipsTakeTurns) {
    AudioSystem::Options o;
    o.assetsDir = QB_SOURCE_ASSETS;
    o.openDevice = false;
    AudioSystem audio(o);
    OpenWithReward();
    SpinWheel& w = Wheel();
    ASSERT_EQ(w.wheelTicks.size(), 3u) << "the three peg ticks are loaded";
    std::vector<int> played;
    // At 700 degrees a second a tick is due every 20/700 s: about every other frame.
    for (int frame = 0; frame < 12; ++frame) {
        // The clip number is read before the call because a tick moves it on. A changed lastTime
        // is the sign that a tick was due in this frame.
        const int before = w.soundTrackNum;
        const float last = w.lastTime;
        w.SoundT(700);
        if (w.lastTime != last) played.push_back(before);
        engine->Frame();
    }
    // Clip 0, 1, 2, then a silent tick that starts the round again.
    ASSERT_GE(played.size(), 5u);
    EXPECT_EQ(std::vector<int>(played.begin(), played.begin() + 5), (std::vector<int>{0, 1, 2, 3, 0}));
    // Twenty degrees at 700 a second take about 0.029 s, just under two frames of 0.017 s, so
    // twelve frames hold about six ticks.
    EXPECT_LE(played.size(), 7u) << "not a tick every frame";
    const float last = w.lastTime;
    w.SoundT(0);
    EXPECT_EQ(w.lastTime, last) << "a standing wheel does not tick";
}

TEST_F(DailySpinTest, WithoutARewardOrWithTamperedCoinsTheSpinButtonDoesNothing) {
    ArriveOnMap();
    // Opens the window directly although no reward is due, as the map's own button can.
    Map().ShowDailyReward();
    Seconds(0.5f);
    ASSERT_TRUE(DailyRewardShowing());
    const float angle = Wheel().WheelAngle();
    Wheel().Spin();
    Seconds(2);
    EXPECT_EQ(Wheel().WheelAngle(), angle) << "the wheel stays still";
    EXPECT_TRUE(Active("NextSpinText")) << "and says when it turns free";

    Data().coins += 1000;  // edited outside the game: the seal no longer matches
    // With the reward flag set, the broken seal on the coins is what must keep the wheel still.
    Map().hasReward = true;
    Wheel().Spin();
    Seconds(2);
    EXPECT_EQ(Wheel().WheelAngle(), angle);
}

}  // namespace
}  // namespace qb::test
