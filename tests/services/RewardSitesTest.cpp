/*
 * Plays the two places on the game screen that offer a rewarded video, the hint button and the win
 * window, against a test ad network whose mode decides how a video ends. Each case notes the
 * coins, the video allowance and, for hints, the letters shown, then taps, lets frames run and
 * compares the differences. Only Fill is expected to pay; the other modes tried must leave the
 * counts as they were. AdManager is reset before and after each test so that no network mode
 * carries over.
 */
#include <gtest/gtest.h>

#include "game/Controller_.h"
#include "game/LineWord.h"
#include "game/PlayFixture.h"
#include "game/WinDialog.h"
#include "game/WordRegion.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "progress/CurrencyHandler.h"
#include "services/AdManager.h"

namespace qb::test {
namespace {

// The game screen's reward sites over the test network.
class RewardSites : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        AdManager::ResetForTests();
        OpenLevel(0);
    }
    void TearDown() override {
        AdManager::ResetForTests();
        PlayTest::TearDown();
    }
    // Clicks the button component directly, without going through touch input. A failed ASSERT
    // here returns from this helper only, and the calling test goes on.
    void Tap(const char* name) {
        GameObject* b = engine->Find(name);
        ASSERT_NE(b, nullptr) << name;
        b->GetComponent<Button>()->Click();
    }
    // Adds up the '1' characters in the progress string of each row, so rows of "101" and "010"
    // give 3.
    int ShownLetters() {
        int n = 0;
        for (LineWord* row : WordRegion::instance->lines)
            for (char ch : row->Progress()) n += ch == '1';
        return n;
    }
};

TEST_F(RewardSites, AHintVideoGivesOneFreeLetterOnlyWhenWatched) {
    struct Case {
        TestAdNetwork::Mode mode;
        bool paid;
    };
    const Case cases[] = {{TestAdNetwork::Mode::Skip, false},
                          {TestAdNetwork::Mode::Error, false},
                          {TestAdNetwork::Mode::NoFill, false},
                          {TestAdNetwork::Mode::Fill, true}};
    Controller_* ctl = Controller_::instance.get();
    ASSERT_NE(ctl, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(TestAdNetwork::ModeName(c.mode));
        // The cases share one level, so a dialog left by the previous case is closed before the
        // next begins.
        if (DialogController::instance) DialogController::instance->CloseCurrentDialog();
        Frames(30);
        // Every case starts with Fill so that the button appears at all. The mode under test is
        // set only once the accept panel is open, just before the video is asked for.
        AdManager::instance->UseTestNetwork(TestAdNetwork::Mode::Fill);
        Frames(60 * 11);  // the periodic check shows the button
        ASSERT_TRUE(engine->Find("ButtonVideoHint")) << "button shown while a video can play";
        const int coins = Data().coins, videos = Data().allowedVideoRewardNum, letters = ShownLetters();
        Tap("ButtonVideoHint");
        Frames(2);
        ASSERT_TRUE(engine->Find("VideoAcceptPanel"));
        AdManager::instance->testNetwork()->SetMode(c.mode);
        Tap("ButtonWatch");
        Frames(90);
        // With Fill, 4 letters and 3 videos become 5 and 2. In the other modes both stay put, so a
        // failed video uses up none of the allowance.
        EXPECT_EQ(Data().coins, coins) << "a video hint costs no coins";
        EXPECT_EQ(ShownLetters(), letters + (c.paid ? 1 : 0));
        EXPECT_EQ(Data().allowedVideoRewardNum, videos - (c.paid ? 1 : 0));
    }
}

TEST_F(RewardSites, NoVideosLeftHidesTheHintVideoButton) {
    AdManager::instance->UseTestNetwork(TestAdNetwork::Mode::Fill);
    // The network can play a video throughout, so the allowance alone must keep the button away.
    // The second wait is longer to give the periodic check time to bring it back.
    Data().allowedVideoRewardNum = 0;
    Frames(60 * 5);
    EXPECT_EQ(engine->Find("ButtonVideoHint"), nullptr);
    Data().allowedVideoRewardNum = 1;
    Frames(60 * 10);
    EXPECT_NE(engine->Find("ButtonVideoHint"), nullptr);
}

TEST_F(RewardSites, TheWinWindowVideoPaysItsPrizeOnceAndLeavesNextPulsing) {
    // The level is not reopened between modes, so the balances are read again in each round and
    // the window is opened afresh.
    for (auto mode : {TestAdNetwork::Mode::Skip, TestAdNetwork::Mode::Error, TestAdNetwork::Mode::Fill}) {
        SCOPED_TRACE(TestAdNetwork::ModeName(mode));
        AdManager::instance->UseTestNetwork(mode);
        DialogController::instance->ShowDialog(DialogType::Win, DialogShow::REPLACE_CURRENT);
        Frames(60 * 6);
        WinDialog* win = WinDialog::current.get();
        ASSERT_NE(win, nullptr);
        ASSERT_TRUE(win->videoBtn && win->videoBtn->activeSelf());
        EXPECT_FALSE(win->playButtnAnim->enabled()) << "Next keeps still while a video is offered";
        const int coins = Data().coins, videos = CurrencyHandler::GetAllowedVideoRewardNum();
        win->VideoClick();
        // If this tap counted too, the Fill round would show twice the prize and two videos used.
        win->VideoClick();  // a second tap while the first plays
        Frames(90);
        const bool paid = mode == TestAdNetwork::Mode::Fill;
        EXPECT_EQ(Data().coins, coins + (paid ? CurrencyHandler::GetVideoPrizeMount() : 0));
        EXPECT_EQ(CurrencyHandler::GetAllowedVideoRewardNum(), videos - (paid ? 1 : 0));
        if (paid) {
            EXPECT_TRUE(Showing(DialogType::RewardedVideoPrize));
            // A paid video cannot be taken again from this window, so its button goes and the Next
            // animation starts in its place.
            EXPECT_FALSE(win->videoBtn->activeSelf());
            EXPECT_TRUE(win->playButtnAnim->enabled());
        } else {
            EXPECT_TRUE(win->videoBtn->activeSelf()) << "the button comes back for another try";
        }
        DialogController::instance->CloseCurrentDialog();
        // A paid round has opened a prize dialog as well as the win window, so closing repeats
        // until nothing shows. The frames between let each close finish.
        while (DialogController::instance->IsDialogShowing()) {
            DialogController::instance->CloseCurrentDialog();
            Frames(30);
        }
        Frames(30);
    }
}

}  // namespace
}  // namespace qb::test
