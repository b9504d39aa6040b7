/*
 * Checks what playing earns: stars, player levels, coins for a first completion, and the
 * extra-word goal. The first tests call the formulas directly. The others open a level, hand
 * answers to WordRegion::CheckAnswer, run frames so that delayed dialogs and coins can finish,
 * then compare the saved progress with values taken beforehand. Level indexes start at 0, while
 * completed-level numbers start at 1. SceneStatus flags are static and outlive a test, so tests
 * that raise them clear them at the end.
 */
#include <algorithm>
#include "PlayFixture.h"
#include "game/ExtraProgress.h"
#include "game/ExtraWord.h"
#include "game/ExtraWordDialog.h"
#include "game/LineWord.h"
#include "game/MainController.h"
#include "game/StarSlideController.h"
#include "game/WinDialog.h"
#include "game/WordText.h"
#include "platform/PlayerPrefs.h"
#include "progress/CPlayerPrefs.h"
#include "progress/CurrencyHandler.h"
#include "progress/Prefs.h"
#include "progress/SceneStatus.h"
#include "ui/CurrencyBallance.h"
#include "ui/LevelUpPrizeController.h"
#include "ui/UserLevelProgress.h"

namespace qb::test {
namespace {

TEST(Stars, FillByThirdsOfTheTotal) {
    EXPECT_FLOAT_EQ(StarSlideController::StarFill(1, 20, 30), 1);
    EXPECT_FLOAT_EQ(StarSlideController::StarFill(2, 20, 30), 1);
    // With 30 points in total each star covers about 10, so 20 points fill the first two. The
    // third is not quite empty at exactly two thirds: 0.2 / 10.2 is about 0.02.
    EXPECT_NEAR(StarSlideController::StarFill(3, 20, 30), 0.2f / 10.2f, 1e-4f);
    EXPECT_FLOAT_EQ(StarSlideController::StarFill(3, 30, 30), 1);
    EXPECT_FLOAT_EQ(StarSlideController::StarFill(1, 0, 30), 0);
}

TEST(PlayerLevel, RequirementPrizeAndRankTitle) {
    EXPECT_FLOAT_EQ(UserLevelProgress::Requirement(1, 400), 100);
    // The first level needs 100 points and each later one tested needs 400 more, the second
    // argument: 100, 500, 900.
    EXPECT_FLOAT_EQ(UserLevelProgress::Requirement(2, 400), 500);
    EXPECT_FLOAT_EQ(UserLevelProgress::Requirement(3, 400), 900);
    EXPECT_EQ(UserLevelProgress::Prize(2, 100), 100);
    // The prize is the level times half the second argument: 3 * 50 = 150 and 10 * 50 = 500.
    EXPECT_EQ(UserLevelProgress::Prize(3, 100), 150);
    EXPECT_EQ(UserLevelProgress::Prize(10, 100), 500);
    auto titles = LevelUpPrizeController::DefaultNicknames();
    ASSERT_EQ(titles.size(), 10u);
    // Levels count from 1 and titles from 0, so level 8 takes entry 7. Levels past the end of the
    // list keep the last title, as 57 does.
    EXPECT_EQ(LevelUpPrizeController::RankTitle(titles, 8), titles[7]);
    EXPECT_EQ(LevelUpPrizeController::RankTitle(titles, 10), titles[9]);
    EXPECT_EQ(LevelUpPrizeController::RankTitle(titles, 57), titles[9]);
    // A requirement of zero must give 0 and not the result of 0 / 0, which is not a number and
    // would spoil later comparisons.
    EXPECT_FLOAT_EQ(UserLevelProgress::Ratio(0, 0), 0) << "no points never level up";
}

TEST_F(PlayTest, ThePlayerLevelRisesOnceWhenTheBarFillsAndDropsTheRest) {
    OpenLevel(0);
    Data().currentLevel = 1;
    Data().playerIncurrentLevelScore = 350;
    UserLevelProgress::instance->UserLevelShow();
    // The bar fills over time, so the level and the score are read after 660 frames.
    Frames(60 * 11);
    EXPECT_EQ(Data().currentLevel, 2);
    // The points beyond the requirement are not carried into level 2.
    EXPECT_FLOAT_EQ(Data().playerIncurrentLevelScore, 0);
    EXPECT_TRUE(Data().hasLevelUpReward);
}

// Plays level 1 to its end by drawing its answers.
void FinishLevel(WordRegion* w) {
    // The answers go straight to CheckAnswer, with no pointer input and no frames in between, so
    // the whole board is solved at once. Callers must run frames themselves before they look for
    // the win dialog.
    for (LineWord* row : w->lines)
        if (!row->isShown) w->CheckAnswer(row->answer);
}

TEST_F(PlayTest, FirstCompletionOfTheFrontierPaysOneCoinPerWheelLetter) {
    OpenLevel(0);
    int coins = Data().coins;
    int letters = Pan::instance->numLetters;
    WordRegion* w = WordRegion::instance.get();
    // The expected score is one point per letter of each row. It is a float because levelScore is
    // compared as one.
    float answerLetters = 0;
    for (LineWord* row : w->lines) answerLetters += static_cast<float>(row->numLetters);
    FinishLevel(w);
    // Read before any frame runs: the score is booked by CheckAnswer itself, not by the win
    // dialog.
    EXPECT_FLOAT_EQ(Data().levelScore[0], answerLetters) << "answers score on the first completion";
    Frames(130);
    ASSERT_TRUE(Showing(DialogType::Win));
    EXPECT_EQ(GameState::currentLevel, 1);
    EXPECT_EQ(Prefs::unlockedLevel(), 1);
    EXPECT_FALSE(Data().levelLock[1]);
    // The finished level has index 0 but number 1, and the frontier index also becomes 1.
    EXPECT_EQ(Data().lastLevelCompletedNumber, 1);
    EXPECT_EQ(Data().coins, coins + letters) << "the prize is saved with the completion: leaving mid-flight loses none";
    Frames(60 * 4);
    EXPECT_EQ(Data().coins, coins + letters) << "and landing coins pay nothing more";
    EXPECT_EQ(CurrencyBallance::coinsInFlight, 0) << "every coin reached the counter";
    EXPECT_TRUE(WinDialog::current->prizePaid);
    EXPECT_EQ(PlayerPrefs::GetInt(Prefs::StarsKey(1)), StarSlideController::instance->starCount)
        << "a plain-store key, read by the map";

    // Next: back to the map with the win flags.
    WinDialog::current->NextClick();
    EXPECT_TRUE(SceneStatus::isGameLoadAfterWinLevel);
    EXPECT_EQ(SceneStatus::winLevelNum, 1);
    // The flag would otherwise still be set when the next test in this process starts.
    SceneStatus::isGameLoadAfterWinLevel = false;
}

TEST_F(PlayTest, ATamperedBalanceGetsNoLevelPrize) {
    OpenLevel(0);
    Data().coins = 5000;  // not through CurrencyController: the seal no longer fits
    // The text is captured and dropped to keep the test log quiet. gtest allows one capture of a
    // stream at a time, so it must be ended before another can begin.
    testing::internal::CaptureStderr();
    FinishLevel(WordRegion::instance.get());
    Frames(130 + 240);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Data().coins, 5000);
    EXPECT_EQ(Data().lastLevelCompletedNumber, 1) << "the completion itself is kept";
}

TEST_F(PlayTest, AReplayedLevelAdvancesButPaysNothing) {
    OpenLevel(0);
    FinishLevel(WordRegion::instance.get());
    Frames(130 + 240);
    // Both values are taken after the first completion has been paid, so that any change below
    // comes from the replay.
    int coins = Data().coins;
    float score = Data().levelScore[0];
    OpenLevel(0);  // replay of a completed level
    FinishLevel(WordRegion::instance.get());
    EXPECT_FLOAT_EQ(Data().levelScore[0], score) << "answers do not score again";
    Frames(130 + 240);
    ASSERT_TRUE(Showing(DialogType::Win));
    EXPECT_EQ(GameState::currentLevel, 1);
    EXPECT_EQ(Prefs::unlockedLevel(), 1);
    EXPECT_EQ(Data().coins, coins);
    EXPECT_FALSE(WinDialog::current->prizePaid);
}

TEST_F(PlayTest, TheLastLevelOfTheSubWorldStaysAndFlagsIt) {
    OpenLevel(0);
    for (size_t i = 0; i < Data().levelLock.size(); ++i) Data().levelLock[i] = false;
    Prefs::unlockedLevel(419);
    // The number 419 belongs to index 418, so the level at index 419 is still uncompleted and its
    // completion counts as a first one that pays.
    Data().lastLevelCompletedNumber = 419;
    SceneStatus::isGameLoadFromLastLevel = false;
    OpenLevel(419);
    int coins = Data().coins;
    FinishLevel(WordRegion::instance.get());
    Frames(130 + 300);
    ASSERT_TRUE(Showing(DialogType::Win));
    // There is no next index to move to, so the current level stays at 419 while the completed
    // number still rises to 420.
    EXPECT_EQ(GameState::currentLevel, 419);
    EXPECT_TRUE(SceneStatus::isGameLoadFromLastLevel);
    EXPECT_EQ(Data().lastLevelCompletedNumber, 420);
    EXPECT_EQ(Data().coins, coins + Pan::instance->numLetters);
    SceneStatus::isGameLoadFromLastLevel = false;
}

TEST_F(PlayTest, ClaimingTheExtraWordGoalPaysItAndGrowsTheNextGoal) {
    OpenLevel(0);
    CurrencyHandler::SetExtraWordTarget(10);
    CurrencyHandler::SetExtraWordStep(1);
    // The goal is target times step, 10 * 1, so 23 is enough to claim.
    Data().curExtraWordProgress = 23;
    DialogController::instance->ShowDialog(DialogType::ExtraWord, DialogShow::REPLACE_CURRENT);
    Frames(30);
    // The cast gives null if another kind of dialog is current, and the assertion stops the test
    // before it is used.
    auto* dlg = dynamic_cast<ExtraWordDialog*>(DialogController::instance->current.get());
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->claimButton->activeSelf());
    int coins = Data().coins;
    dlg->Claim();
    EXPECT_EQ(Data().coins, coins + 10);
    // The claim takes the goal away and keeps the rest: 23 - 10 = 13. The next goal is 10 * 2 =
    // 20, which 13 does not reach, so the button goes.
    EXPECT_EQ(Data().curExtraWordProgress, 13);
    EXPECT_EQ(CurrencyHandler::GetExtraWordStep(), 2);
    EXPECT_FLOAT_EQ(dlg->extraProgress->target, 20);
    EXPECT_FALSE(dlg->claimButton->activeSelf());
    dlg->Claim();
    EXPECT_EQ(Data().coins, coins + 10) << "below the goal a claim does nothing";

    CurrencyHandler::SetExtraWordStep(4);
    Data().curExtraWordProgress = 45;
    // The dialog is already open with the earlier goal, so its bar is set by hand to match the new
    // step: 10 * 4 = 40. Claiming at 45 then leaves 5.
    dlg->extraProgress->target = 40;
    dlg->extraProgress->current(45);
    dlg->Claim();
    EXPECT_EQ(CurrencyHandler::GetExtraWordStep(), 4) << "the goal stops growing at four times the target";
    EXPECT_EQ(Data().curExtraWordProgress, 5);
}

TEST_F(PlayTest, LevelExtraWordsAreFixedAtFirstOpeningAndCountForTheTotal) {
    OpenLevel(0);
    ExtraWord* x = ExtraWord::instance.get();
    auto stored = Prefs::GetLevelExtraWords(0, 0, 0);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(x->levelExtraWordsNumber, static_cast<int>(stored.size()));
    // The total counts letters, not words, over the answers and the stored extra words together.
    int total = 0;
    for (auto& a : x->gameLevel.AnswerList()) total += WordText::Length(a);
    for (auto& e : stored) total += WordText::Length(e);
    EXPECT_EQ(x->LevelCellsNumHasPoint(), total);
    // An extra word scores in every play and is remembered for the whole sub-world.
    x->ProcessWorld(stored[0]);
    // Nothing was scored on this level before, so the score is just the length of that one word.
    EXPECT_FLOAT_EQ(Data().levelScore[0], static_cast<float>(WordText::Length(stored[0])));
    OpenLevel(0);
    EXPECT_EQ(Prefs::GetLevelExtraWords(0, 0, 0), stored);
}

TEST_F(PlayTest, ALevelExtraWordListFromAnEarlierEditionOfTheLevelIsRebuilt) {
    // Saved by an earlier edition of the game's content: words this level no longer accepts.
    Prefs::SetLevelExtraWords(0, 0, 0, {"كلمة", "قديمة"});
    OpenLevel(0);
    ExtraWord* x = ExtraWord::instance.get();
    const auto stored = Prefs::GetLevelExtraWords(0, 0, 0);
    const auto valid = x->gameLevel.ValidWordList();
    const auto answers = x->gameLevel.AnswerList();
    for (const auto& w : stored) {
        // A stored extra word must be accepted by the level without being one of its answers,
        // since an answer already has a row of its own.
        EXPECT_NE(std::find(valid.begin(), valid.end(), w), valid.end()) << w;
        EXPECT_EQ(std::find(answers.begin(), answers.end(), w), answers.end()) << w;
    }
    EXPECT_EQ(x->levelExtraWordsNumber, static_cast<int>(stored.size()));
}

}  // namespace
}  // namespace qb::test
