/*
 * Follows the coin balance between the running game, the save file and the backup, where a seal
 * computed from the balance shows whether it was changed from outside. Most tests play a little,
 * stop the game, alter the file or the seal, and start again to see which balance is taken and
 * whether Alert is raised. The rest check the start task, the separately stored currency keys, and
 * the Signal type that announces balance changes.
 */
#include <gtest/gtest.h>

#include "PersistFixture.h"
#include "platform/ProtectedPrefs.h"
#include "progress/CoinSeal.h"
#include "progress/CurrencyController.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameBackUpDataController.h"
#include "progress/GameDataFile.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using Backup = GameBackUpDataController;

class CurrencyTest : public testing::ProgressFixture {};

TEST_F(CurrencyTest, BalanceChangesSaveAndNotify) {
    auto& g = StartGame();
    int events = 0;
    const auto id = CurrencyController::onBalanceChanged.Connect([&] { ++events; });
    CurrencyController::CurrencyCoinManageIncrease(25);
    CurrencyController::CurrencyCoinManageDecrease(5);
    // The listener holds a reference to the local counter, so it must be gone before the test
    // returns.
    CurrencyController::onBalanceChanged.Disconnect(id);
    // A new game starts with 300 coins: 300 + 25 - 5 = 320.
    EXPECT_EQ(g.coins, 320);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(Backup::GetCoins(), 320);
    EXPECT_EQ(RestartGame().coins, 320);
    EXPECT_FALSE(CurrencyHandler::Alert());
}

TEST_F(CurrencyTest, SixHintsSpendAFreshBalance) {
    auto& g = StartGame();
    int bought = 0;
    // The limit of seven is one more than the balance can pay for, so the price check has to end
    // the loop: 300 coins buy six hints at 50 each.
    for (int i = 0; i < 7; ++i) {
        if (g.coins < CurrencyHandler::GetHintCoin()) break;  // the seventh opens the shop instead
        CurrencyController::CurrencyCoinManageDecrease(CurrencyHandler::GetHintCoin());
        ++bought;
    }
    EXPECT_EQ(bought, 6);
    EXPECT_EQ(g.coins, 0);
}

// Rewrites the save file with another balance but the old seal, as a hand edit with a fixed-up
// checksum would.
void EditFileCoins(const fs::path& file, int coins) {
    std::vector<std::uint8_t> bytes;
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(AtomicFile::Read(file, bytes), AtomicFile::ReadStatus::Ok);
    auto rec = GameDataFile::Decode(bytes);
    ASSERT_TRUE(rec);
    rec->data.coins(coins);
    const auto edited = GameDataFile::Encode(*rec);
    ASSERT_TRUE(AtomicFile::Write(file, edited));
}

TEST_F(CurrencyTest, ABalanceEditedInTheSaveFileFallsBackToTheLastSealedOne) {
    StartGame();
    CurrencyController::CurrencyCoinManageIncrease(10);
    // The game is stopped before the edit so that it cannot save its own balance over it.
    StopGame();
    EditFileCoins(SaveFile(), 99999);
    LogCapture log;
    auto& g = RestartGame();
    EXPECT_EQ(g.coins, 310) << "the backup's sealed balance is the last honest one";
    EXPECT_FALSE(CurrencyHandler::Alert());
    // A second restart shows that the recovered balance lasts and the edited one does not return.
    EXPECT_EQ(RestartGame().coins, 310);
}

TEST_F(CurrencyTest, AnEditNoSealFitsWithholdsPrizesButNeverPlayAndSpendingKeepsItDetected) {
    StartGame();
    StopGame();
    EditFileCoins(SaveFile(), 99999);
    // Now neither the file's seal nor the backup's fits its balance, so there is nothing to fall
    // back to. The game keeps the edited balance and raises the alert.
    ProtectedPrefs::SetString(Backup::kCoinSeal, "forged");
    ProtectedPrefs::Save();
    LogCapture log;
    auto& g = RestartGame();
    EXPECT_EQ(g.coins, 99999);
    EXPECT_TRUE(CurrencyHandler::Alert());
    // The save after spending must not seal the new balance of 99949, or the alert would clear
    // here and after the restart.
    CurrencyController::CurrencyCoinManageDecrease(50);
    EXPECT_TRUE(CurrencyHandler::Alert()) << "spending does not launder the edit";
    RestartGame();
    EXPECT_TRUE(CurrencyHandler::Alert());
}

TEST_F(CurrencyTest, ARestoreSealsWhatItRestored) {
    StartGame();
    CurrencyController::CurrencyCoinManageIncrease(10);
    StopGame();
    // This seal is well formed but belongs to a balance of 1. With the file removed, the backup's
    // 310 is the only balance left, so it is accepted in spite of the seal and then sealed anew.
    ProtectedPrefs::SetString(Backup::kCoinSeal, CoinSeal::For(1));  // a seal that does not fit
    ProtectedPrefs::Save();
    fs::remove(SaveFile());
    LogCapture log;
    auto& g = RestartGame();
    EXPECT_EQ(g.origin, GameDataController::Origin::Backup);
    EXPECT_EQ(g.coins, 310);
    EXPECT_FALSE(CurrencyHandler::Alert()) << "a restore never locks the player out of prizes";
    EXPECT_TRUE(CoinSeal::Matches(310, Backup::GetCoinSeal())) << "and the backup is sealed again";
}

TEST_F(CurrencyTest, SealDependsOnTheBalanceAndTheKey) {
    EXPECT_EQ(CoinSeal::For(300), CoinSeal::For(300));
    EXPECT_NE(CoinSeal::For(300), CoinSeal::For(301));
    EXPECT_EQ(CoinSeal::For(300).size(), 64u);
    // Negative balances can be sealed too.
    EXPECT_TRUE(CoinSeal::Matches(-4, CoinSeal::For(-4)));
    EXPECT_FALSE(CoinSeal::Matches(300, ""));
    EXPECT_FALSE(CurrencyHandler::Alert()) << "no progress loaded: nothing to check";
}

TEST_F(CurrencyTest, StartTaskRepairsTheExtraWordStepAndForcesTheVideoPrize) {
    auto& g = StartGame();
    EXPECT_EQ(CurrencyHandler::GetExtraWordStep(), 0);
    // Step 0 is what a new game has. The start task moves it to step 1 with target 5, replacing
    // the 9, and sets the video prize to 30 whatever it was.
    CurrencyHandler::SetExtraWordTarget(9);
    CurrencyHandler::SetVideoPrizeMount(50);
    CurrencyHandler::RunStartTask();
    EXPECT_EQ(CurrencyHandler::GetExtraWordStep(), 1);
    EXPECT_EQ(CurrencyHandler::GetExtraWordTarget(), 5);
    EXPECT_EQ(CurrencyHandler::GetVideoPrizeMount(), 30);

    // A step that is already above zero is left alone together with its target. The save is needed
    // for both to survive the restart.
    CurrencyHandler::SetExtraWordStep(3);
    CurrencyHandler::SetExtraWordTarget(15);
    g.Save();
    RestartGame();
    CurrencyHandler::RunStartTask();
    EXPECT_EQ(CurrencyHandler::GetExtraWordStep(), 3);
    EXPECT_EQ(CurrencyHandler::GetExtraWordTarget(), 15);
}

TEST_F(CurrencyTest, KeysNothingWritesReadAsDefaults) {
    EXPECT_EQ(CurrencyHandler::GetPlayerReferral(), "");
    EXPECT_EQ(CurrencyHandler::GetReferralPrizeMount(), 0);
    EXPECT_EQ(CurrencyHandler::GetPlayerDisplayName(), "");
    EXPECT_EQ(CurrencyHandler::GetUserlastUserExamNumber(), 0);
    EXPECT_FALSE(CurrencyHandler::GetIsStoryInitialize());
    // No game is started in this test: these keys are written to and read from the store without
    // any loaded progress.
    CurrencyHandler::SetIsStoryInitialize(true);
    CurrencyHandler::SetWordStackLevels(R"({"game_manager":{}})");
    CurrencyHandler::SetCurAppVersion("1.2");
    CurrencyHandler::SetLevel1StarsCount(3);
    ProtectedPrefs::Save();
    Restart();
    EXPECT_TRUE(CurrencyHandler::GetIsStoryInitialize());
    EXPECT_EQ(CurrencyHandler::GetWordStackLevels(), R"({"game_manager":{}})");
    EXPECT_EQ(CurrencyHandler::GetCurAppVersion(), "1.2");
    EXPECT_EQ(CurrencyHandler::GetLevel1StarsCount(), 3);
}

TEST(Signal, ListenersMayLeaveWhileItIsRaised) {
    Signal<> s;
    int a = 0, b = 0;
    // Declared before the first listener, which captures it by reference, because the id is known
    // only once the second listener is connected.
    Signal<>::Id idB = 0;
    s.Connect([&] {
        ++a;
        s.Disconnect(idB);
    });
    idB = s.Connect([&] { ++b; });
    // The first listener removes the second while the signal is being raised, so the second must
    // not run even in this round. The next Emit disconnects the same id again, which must do
    // nothing.
    s.Emit();
    s.Emit();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(s.HasListeners());
    s.Clear();
    EXPECT_FALSE(s.HasListeners());
}

}  // namespace
}  // namespace qb
