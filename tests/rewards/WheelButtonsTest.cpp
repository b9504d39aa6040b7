// The daily wheel away from the map (the word-stack mode's wheel button) and the badge that the
// wheel buttons and home's play button wear while the day's free spin waits.
#include "RewardsFixture.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "rewards/DailyClock.h"
#include "rewards/SpinWheelMotion.h"

namespace qb::test {
namespace {

constexpr int kWordStack = 11;

class WheelButtonsTest : public RewardsTest {
protected:
    bool Active(const char* name) const {
        GameObject* g = engine->Find(name);
        return g && g->activeInHierarchy();
    }
    bool SpinWindowShowing() const {
        const DialogController* d = DialogController::instance.get();
        return d && d->IsDialogShowing(DialogType::SpinWheel);
    }
    SpinWheel& Wheel() const { return *SpinWheel::instance.get(); }
    // Opens the word-stack mode (taking the mode's own daily gift when it is offered first) and
    // its wheel window.
    void OpenWordStackWheel() {
        Load(kWordStack, 30);
        if (Active("Gift_0")) ASSERT_EQ(Run("tap Gift_0\nwait 3s\n"), "");
        ASSERT_EQ(Run("tap ButtonSpinWheel\nwait 1s\n"), "");
        ASSERT_TRUE(SpinWindowShowing());
    }
    // Presses spin and lets the wheel stop; the coins it paid.
    int SpinToTheEnd() {
        const int before = Data().coins;
        EXPECT_EQ(Run("tap ButtonSpin\nwait 10\n"), "");
        for (int i = 0; i < 60 * 30 && Wheel().IsTurning(); ++i) engine->Frame();
        return Data().coins - before;
    }
};

TEST_F(WheelButtonsTest, TheWordStackWheelIsTheDailyWheelAndSharesTheMapsClaim) {
    // A fresh install that goes straight to the mode: the first map visit has not started the
    // period yet, so nothing is free and the window says where the spin comes from.
    OpenWordStackWheel();
    EXPECT_FALSE(Active("AlertBadge"));
    EXPECT_EQ(SpinToTheEnd(), 0);
    EXPECT_FALSE(Wheel().IsTurning());
    EXPECT_TRUE(Active("NextSpinText"));

    ArriveOnMap();  // starts the period at kStart
    struct Case {
        double after;
        bool free;
    };
    for (const Case c : {Case{86400, false}, Case{86528, true}}) {
        wall->Set(kStart + c.after);
        OpenWordStackWheel();
        EXPECT_EQ(Active("AlertBadge"), c.free) << c.after;
        const int paid = SpinToTheEnd();
        if (!c.free) {
            EXPECT_EQ(paid, 0) << "not yet a day on";
            continue;
        }
        const int prize = SpinWheelMotion::PrizeForAngle(Wheel().WheelAngle(), -1);
        EXPECT_GT(prize, 0);
        EXPECT_EQ(paid, prize);
        EXPECT_EQ(Data().lastClaimDailyRewardServerTime, DailyClock::ClockReading(kStart + c.after));
        EXPECT_TRUE(Active("ButtonVideoSpin")) << "a video spin is offered after the daily one";
        Frames(2);
        EXPECT_FALSE(Active("AlertBadge")) << "the badge goes with the spin";
    }

    // The back key closes the window (the reward boxes that follow first) and stays in the mode.
    ASSERT_EQ(Run("key escape\nwait 1s\nexpect Box_0\nkey escape\nwait 2s\n"), "");
    EXPECT_FALSE(SpinWindowShowing());
    EXPECT_EQ(engine->Find("RewardPopup"), nullptr);
    EXPECT_EQ(ActiveScene(), kWordStack);
    EXPECT_TRUE(RewardDialogController::BoxesDue()) << "put off, not lost";

    // Opened again the same day: the free spin is gone, here and on the map.
    OpenWordStackWheel();
    EXPECT_FALSE(Wheel().collectPrizeBtn->GetComponent<Button>()->interactable);
    EXPECT_EQ(SpinToTheEnd(), 0);
    ArriveOnMap();
    EXPECT_FALSE(DailyRewardShowing());
}

TEST_F(WheelButtonsTest, TheBadgeShowsOnHomeAndOnTheMapsWheelUntilTheDaysSpinIsTaken) {
    ArriveOnMap();
    Frames(2);
    EXPECT_FALSE(Active("AlertBadge"));
    wall->Advance(90000);
    Load(SceneCatalog::kHome, 4);
    EXPECT_TRUE(Active("AlertBadge")) << "home's play button says the spin waits on the map";
    ArriveOnMap();
    ASSERT_TRUE(DailyRewardShowing());
    Frames(2);
    EXPECT_TRUE(Active("AlertBadge"));
    Animator* pop = engine->Find("DailySpinAlert")->GetComponent<Animator>();
    EXPECT_TRUE(pop->IsInState("Pop"));
    Seconds(5.5f);
    EXPECT_TRUE(pop->IsInState("Idle")) << "the pop settles after its time; the badge stays";
    EXPECT_TRUE(Active("AlertBadge"));

    // Closed without spinning, the badge keeps saying the spin waits; the spin takes it away.
    ASSERT_EQ(Run("tap DailyRewardDialog/ButtonClose\nwait 1s\n"), "");
    EXPECT_TRUE(Active("AlertBadge"));
    ASSERT_EQ(Run("tap ButtonDailyReward\nwait 1s\n"), "");
    EXPECT_GT(SpinToTheEnd(), 0);
    Frames(2);
    EXPECT_FALSE(Active("AlertBadge"));
    Load(SceneCatalog::kHome, 4);
    EXPECT_FALSE(Active("AlertBadge"));
}

}  // namespace
}  // namespace qb::test
