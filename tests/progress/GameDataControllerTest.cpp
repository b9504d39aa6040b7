/*
 * Plays out game launches in a temporary folder and checks where progress comes from: the save
 * file, the backup in the preference database, or first-start values. A test typically changes the
 * live controller, calls Save, damages or removes one of the two stores, then restarts and
 * compares origin and contents. Where a test changes the coins it sets the matching seal too,
 * since Alert is expected to stay false. A reference from StartGame or RestartGame dies at the
 * next restart, so later lines use gdc or a new reference. The GameDataFile tests exercise the
 * byte format alone, without controller or stores.
 */
#include <fstream>
#include <random>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "PersistFixture.h"
#include "platform/PlayerPrefs.h"
#include "platform/ProtectedPrefs.h"
#include "progress/ArrayPrefs.h"
#include "progress/CoinSeal.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameBackUpDataController.h"
#include "progress/GameDataFile.h"
#include "progress/Prefs.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using Backup = GameBackUpDataController;
using Origin = GameDataController::Origin;

// The outcome of Read is not checked, so a caller notices a failed read only through the bytes it
// compares.
std::vector<std::uint8_t> ReadBytes(const fs::path& p) {
    std::vector<std::uint8_t> b;
    AtomicFile::Read(p, b);
    return b;
}

// Writes straight to the path instead of through AtomicFile, so damaged content lands exactly as
// given and no fault hook or temp file is involved. The stream closes on return, before the next
// launch reads the file.
void WriteBytes(const fs::path& p, const std::vector<std::uint8_t>& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

class GameDataControllerTest : public testing::ProgressFixture {
protected:
    // Some progress that differs from a first start in every field.
    void MakeProgress(GameDataController& g, int coins = 512) {
        g.coins = coins;
        // Coins and seal have to change together: the tests that restart after this expect no
        // alert.
        g.coinSeal = CoinSeal::For(coins);
        g.currentLevel = 4;
        // Fractions such as 12.5 and 22.5 are exact in binary, which lets the tests compare floats
        // with plain equality.
        g.playerIncurrentLevelScore = 12.5f;
        g.levelScore[0] = 30;
        g.levelScore[1] = 22.5f;
        // With level 0 open from the first start, this leaves indexes 0 to 2 unlocked, hence the
        // highest unlocked level of 2 expected after the preference database is lost.
        g.levelLock[1] = false;
        g.levelLock[2] = false;
        g.allowedVideoRewardNum = 1;
        g.findedNormalWordsNum = 17;
        g.findedExtraWordsNum = 6;
        g.curExtraWordProgress = 2;
        g.lastLevelCompletedNumber = 2;
        g.lastClaimDailyRewardServerTime = 1700000000;
        g.hasLevelUpReward = true;
        g.curAppVersion = "0.9";
        g.Save();
    }
};

TEST_F(GameDataControllerTest, FreshInstallStartsWithTheFirstStartValues) {
    auto& g = StartGame();
    EXPECT_EQ(g.origin, Origin::FirstStart);
    // The flag is already down when SetUp returns, so origin is what tells a first start from the
    // other cases.
    EXPECT_FALSE(g.isGameStartedFirstTime);
    EXPECT_EQ(g.coins, 300);
    EXPECT_EQ(g.currentLevel, 1);
    EXPECT_EQ(g.levelsNumber, 420);
    ASSERT_EQ(g.levelLock.size(), 420u);
    ASSERT_EQ(g.levelScore.size(), 420u);
    EXPECT_FALSE(g.levelLock[0]);
    // Of 420 levels only index 0 is open, which leaves 419 locked.
    EXPECT_EQ(std::count(g.levelLock.begin(), g.levelLock.end(), true), 419);
    EXPECT_EQ(g.UserTotalScore(), 0.0f);
    EXPECT_EQ(g.allowedVideoRewardNum, 3);
    EXPECT_EQ(g.curAppVersion, GameDataController::appVersion);
    EXPECT_EQ(CurrencyHandler::GetHintCoin(), 50);
    EXPECT_EQ(CurrencyHandler::GetExtraWordTarget(), 5);
    EXPECT_EQ(CurrencyHandler::GetVideoPrizeMount(), 30);
    EXPECT_EQ(CurrencyHandler::GetUpdatePrizeMount(), 130);
    EXPECT_EQ(CurrencyHandler::GetDailyTimeInSeconds(), 86400);
    EXPECT_EQ(CurrencyHandler::GetAllowedVideoRewardNum(), 3);
    EXPECT_EQ(CurrencyHandler::GetFirstLevelStepScore(), 400);
    EXPECT_EQ(CurrencyHandler::GetFirstLevelStepPrize(), 100);
    EXPECT_EQ(CurrencyHandler::GetLevelPrizeMount(), 7);
    EXPECT_EQ(CurrencyHandler::GetExtraWordsStackPrize(), 15);
    // The test never calls Save, so both the file and the backup must have been written during
    // SetUp.
    EXPECT_TRUE(fs::exists(SaveFile()));
    EXPECT_TRUE(Backup::GetIsGameHaveBackUpData());
    EXPECT_FALSE(CurrencyHandler::Alert());
}

TEST_F(GameDataControllerTest, ProgressSurvivesRestartThroughTheFile) {
    MakeProgress(StartGame());
    // Taken as a copy before the restart, because RestartGame destroys the controller that gdc
    // owns.
    const GameData saved = gdc->ToRecord();
    auto& g = RestartGame();
    EXPECT_EQ(g.origin, Origin::File);
    EXPECT_EQ(g.ToRecord(), saved);
    EXPECT_FALSE(CurrencyHandler::Alert());
}

TEST_F(GameDataControllerTest, DeletedFileIsRestoredFromTheBackupAndWrittenAgain) {
    MakeProgress(StartGame());
    const GameData saved = gdc->ToRecord();
    StopGame();
    fs::remove(SaveFile());
    auto& g = RestartGame();
    EXPECT_EQ(g.origin, Origin::Backup);
    EXPECT_EQ(g.ToRecord(), saved);
    EXPECT_TRUE(fs::exists(SaveFile()));
    EXPECT_FALSE(CurrencyHandler::Alert());
    // The launch that restored from the backup also rewrote the file, so the one after it reads
    // the file again.
    EXPECT_EQ(RestartGame().origin, Origin::File);
}

TEST_F(GameDataControllerTest, UnreadableFilesRestoreFromBackupOrStartFreshKeepingTheFile) {
    MakeProgress(StartGame());
    const GameData saved = gdc->ToRecord();
    StopGame();
    const auto good = ReadBytes(SaveFile());
    // The fixed seed gives the same random bytes on each run.
    std::mt19937 rng(7);
    std::vector<std::uint8_t> random(good.size());
    for (auto& b : random) b = static_cast<std::uint8_t>(rng());
    std::vector<std::uint8_t> flipped = good;
    // Byte 40 lies behind the 12-byte header, so the header stays intact and only one payload bit
    // is wrong.
    flipped[40] ^= 0x10;
    std::vector<std::uint8_t> foreign = good;
    foreign[0] = 'X';
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases = {
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"zeroed", std::vector<std::uint8_t>(good.size(), 0)},
        {"empty", {}},
        {"random", random},
        {"bit flipped", flipped},
        {"foreign", foreign},
    };
    for (bool withBackup : {true, false}) {
        for (const auto& [name, bytes] : cases) {
            SCOPED_TRACE(name + (withBackup ? " with backup" : " without backup"));
            StopGame();
            // The shared database is closed before its folder is removed and made anew, so a case
            // inherits neither a save file nor preferences from the case before it.
            PreferenceDatabase::CloseShared();
            fs::remove_all(dir.path());
            fs::create_directories(dir.path());
            if (withBackup) {
                // A full launch and save fills the backup; the file it writes is then overwritten
                // with the damaged bytes below. Without this step those bytes are the only thing
                // in the folder.
                MakeProgress(StartGame());
                StopGame();
            }
            WriteBytes(SaveFile(), bytes);
            // Takes over the log sink until the end of this pass, so messages about the damaged
            // file do not reach the previous sink.
            LogCapture quiet;
            auto& g = RestartGame();
            EXPECT_EQ(g.origin, withBackup ? Origin::Backup : Origin::FirstStart);
            if (withBackup)
                EXPECT_EQ(g.ToRecord(), saved);
            else
                EXPECT_EQ(g.coins, 300);
            EXPECT_EQ(ReadBytes(SaveFile().string() + ".unreadable"), bytes) << "what the player had is kept";
            // The first launch must have replaced the damaged file with a readable one, whichever
            // source it started from.
            EXPECT_EQ(RestartGame().origin, Origin::File);
            EXPECT_FALSE(CurrencyHandler::Alert());
        }
    }
}

TEST_F(GameDataControllerTest, ASecondUnreadableFileDoesNotReplaceTheFirst) {
    StartGame();
    StopGame();
    // Three bytes cannot even hold the 12-byte header and 32-byte digest, so this is certain to be
    // refused.
    WriteBytes(SaveFile(), {1, 2, 3});
    LogCapture quiet;
    // This launch sets the damaged file aside and writes a new one; the second round repeats that
    // while the name ending in .unreadable is already taken, which is why the later file gets the
    // .2 suffix.
    RestartGame();
    StopGame();
    WriteBytes(SaveFile(), {4, 5});
    RestartGame();
    EXPECT_EQ(ReadBytes(SaveFile().string() + ".unreadable"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(ReadBytes(SaveFile().string() + ".unreadable.2"), (std::vector<std::uint8_t>{4, 5}));
}

TEST_F(GameDataControllerTest, CrashAtAnyStepOfASaveKeepsAWholeFile) {
    auto& g = StartGame();
    MakeProgress(g, 500);
    const GameData before = g.ToRecord();
    using Step = AtomicFile::Step;
    // The steps are listed in the order a write goes through them, so each pass lets the save get
    // one step further than the pass before.
    for (Step stop :
         {Step::OpenTemp, Step::WriteHalf, Step::WriteRest, Step::SyncTemp, Step::Rename, Step::SyncFolder}) {
        SCOPED_TRACE(static_cast<int>(stop));
        // Uses gdc because the restart at the end of the previous pass destroyed the controller
        // that g refers to.
        gdc->coins = 777;
        gdc->coinSeal = CoinSeal::For(777);
        // The hook lets a step go ahead by returning true and cuts the write short by returning
        // false. With stop at Rename, the temp file is complete but the old save file is still in
        // place.
        AtomicFile::SetFaultHookForTesting([stop](Step s) { return s != stop; });
        gdc->Save();
        // Has to come off before the restart, since a launch that takes the backup writes the save
        // file again and would be cut short as well.
        AtomicFile::SetFaultHookForTesting(nullptr);
        // SyncFolder follows Rename, so only in that pass is the new file already in place. In the
        // others the file still holds 500 coins and the backup 777, and the launch must pick the
        // backup.
        const bool renamed = stop == Step::SyncFolder;
        // The backup is committed before the file is written: a file write cut short anywhere
        // leaves the newer backup, which the next start takes.
        EXPECT_EQ(Backup::GetCoins(), 777);
        auto& again = RestartGame();
        EXPECT_EQ(again.origin, renamed ? Origin::File : Origin::Backup);
        EXPECT_EQ(again.coins, 777);
        EXPECT_FALSE(CurrencyHandler::Alert());
        // Put the old state back for the next step.
        again.coins = before.coins();
        // Back to 500 coins with their seal, saved to both places, so that the next pass again
        // starts with an old file and has a newer backup to prefer.
        again.coinSeal = CoinSeal::For(before.coins());
        again.Save();
    }
    // A torn temp file left behind does not disturb later saves.
    WriteBytes(AtomicFile::TempPath(SaveFile()), {9, 9, 9});
    // One coin differs from the 500 and 777 used above, so the last check can pass only if this
    // save replaced the file despite the leftover temp file.
    gdc->coins = 1;
    gdc->coinSeal = CoinSeal::For(1);
    gdc->Save();
    EXPECT_EQ(RestartGame().coins, 1);
}

TEST_F(GameDataControllerTest, ShortBackupArraysAreFilledUpOnRestore) {
    auto& g = StartGame();
    MakeProgress(g);
    // Three scores for 420 levels. The 9 at index 2 was not set by MakeProgress, so finding it
    // later proves that the short array was read.
    const float scores[] = {30, 22.5f, 9};
    ArrayPrefs::SetFloatArray(Backup::kLevelScore, scores);
    ArrayPrefs::SetBoolArray(Backup::kLevelLock, {false, false});
    // Commits the edited arrays before the restart closes and reopens the database.
    PlayerPrefs::Save();
    StopGame();
    // With the file gone, the launch has to use the backup.
    fs::remove(SaveFile());
    auto& r = RestartGame();
    EXPECT_EQ(r.origin, Origin::Backup);
    // The count has its own key and still says 420, so the restore pads both arrays to that
    // length: missing scores become 0 and missing locks become locked.
    EXPECT_EQ(r.levelsNumber, 420);
    ASSERT_EQ(r.levelScore.size(), 420u);
    ASSERT_EQ(r.levelLock.size(), 420u);
    EXPECT_EQ(r.levelScore[2], 9.0f);
    EXPECT_EQ(r.levelScore[3], 0.0f);
    EXPECT_FALSE(r.levelLock[1]);
    // MakeProgress had opened index 2, but the shortened lock array ends before it, so it comes
    // back as locked.
    EXPECT_TRUE(r.levelLock[2]);
    EXPECT_TRUE(r.levelLock[419]);

    // Arrays missing altogether, and the count lost too: the level-count check rebuilds the tables
    // with the first level open.
    StopGame();
    PlayerPrefs::DeleteKey(Backup::kLevelScore);
    PlayerPrefs::DeleteKey(Backup::kLevelLock);
    // The count is a scalar in the protected store while the arrays are in the plain one, so it is
    // deleted through a different class.
    ProtectedPrefs::DeleteKey(Backup::kLevelsNumber);
    PlayerPrefs::Save();
    fs::remove(SaveFile());
    auto& empty = RestartGame();
    EXPECT_EQ(empty.origin, Origin::Backup);
    // Coins have a key of their own and survive the loss of the arrays and the count.
    EXPECT_EQ(empty.coins, 512);
    // Here the stored count is gone, so the tables grow from nothing to the 420 that
    // levelCountSource reports.
    empty.CheckLevelsNumberChange();
    EXPECT_EQ(empty.levelsNumber, 420);
    ASSERT_EQ(empty.levelLock.size(), 420u);
    EXPECT_FALSE(empty.levelLock[0]);
    EXPECT_EQ(empty.LastLevel(), 1);
}

TEST_F(GameDataControllerTest, LevelCountCheckOnlyGrowsTheTables) {
    auto& g = StartGame();
    // Marks the last entry of the old table; growing must keep it at the same index.
    g.levelScore[419] = 8;
    // The fixture's source reads this member at call time, so changing it is enough to simulate an
    // update with more levels. Indexes 420 to 439 are new and must be locked with score 0.
    levelCount = 440;
    g.CheckLevelsNumberChange();
    EXPECT_EQ(g.levelsNumber, 440);
    ASSERT_EQ(g.levelScore.size(), 440u);
    EXPECT_EQ(g.levelScore[419], 8.0f);
    EXPECT_EQ(g.levelScore[439], 0.0f);
    EXPECT_TRUE(g.levelLock[420]);
    EXPECT_EQ(RestartGame().levelsNumber, 440) << "the grown tables were saved";
    // A smaller count than the stored 440 must leave the tables alone, otherwise progress on
    // levels 401 to 440 would be cut off.
    levelCount = 400;
    gdc->CheckLevelsNumberChange();
    EXPECT_EQ(gdc->levelsNumber, 440);
    EXPECT_EQ(gdc->levelScore.size(), 440u);
}

TEST_F(GameDataControllerTest, LastLevelAndTotalScore) {
    auto& g = StartGame();
    g.levelsNumber = 5;
    // LastLevel is one-based and looks for the highest open level: index 3 is open, giving 4, and
    // the locked gap at index 2 does not stop the search.
    g.levelLock = {false, false, true, false, true};
    EXPECT_EQ(g.LastLevel(), 4);
    // With no level open the answer falls back to 1, not 0.
    g.levelLock = {true, true, true, true, true};
    EXPECT_EQ(g.LastLevel(), 1);
    g.levelsNumber = 3;
    g.levelScore = {10, 0, 5.5f};
    EXPECT_EQ(g.UserTotalScore(), 15.5f);
}

TEST_F(GameDataControllerTest, VideoAllowanceReset) {
    auto& g = StartGame();
    g.allowedVideoRewardNum = 0;
    // The allowance is held both in the controller and in CurrencyHandler's setting, so both are
    // brought to zero. The reset must restore both and save them itself, as no Save follows it
    // here.
    CurrencyHandler::SetAllowedVideoRewardNum(0);
    g.Save();
    g.ResetAllowedVideoRewardNum();
    EXPECT_EQ(CurrencyHandler::GetAllowedVideoRewardNum(), 3);
    EXPECT_EQ(RestartGame().allowedVideoRewardNum, 3);
}

TEST_F(GameDataControllerTest, LostPreferenceDatabaseKeepsProgressAndPutsSettingsBack) {
    MakeProgress(StartGame());
    const GameData saved = gdc->ToRecord();
    StopGame();
    // The database must be closed before its files are removed. The -wal and -shm files go too,
    // since SQLite may keep recent changes there; removing one that does not exist is no error.
    PreferenceDatabase::CloseShared();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(DbFile().string() + suffix);
    LogCapture quiet;
    auto& g = RestartGame();
    EXPECT_EQ(g.origin, Origin::File);
    EXPECT_EQ(g.ToRecord(), saved);
    EXPECT_FALSE(CurrencyHandler::Alert()) << "the seal lives in the file too";
    EXPECT_EQ(CurrencyHandler::GetHintCoin(), 50);
    // MakeProgress lowered only the controller's own field to 1; this separate setting must read 3
    // again.
    EXPECT_EQ(CurrencyHandler::GetAllowedVideoRewardNum(), 3);
    EXPECT_EQ(Prefs::unlockedLevel(), 2) << "highest unlocked level taken from the level locks";
    g.Save();
    EXPECT_TRUE(Backup::GetIsGameHaveBackUpData());
}

TEST_F(GameDataControllerTest, LostPreferenceDatabaseComesBackWholeFromTheSaveFile) {
    auto& g = StartGame();
    MakeProgress(g);
    Prefs::AddToNumHint(0, 0, 1);
    // Two calls for the same level add up, so the restored count is 2.
    Prefs::AddToNumHint(0, 0, 1);
    Prefs::SetLevelFindedExtraWords(0, 0, 0, {"عد", "دعي"});
    Prefs::SetGlobalExtraWords(0, 0, {"عد", "دعي"});
    // The leading zero in 010 shows that progress entries are kept as text, not as numbers.
    Prefs::levelProgress({"11", "010"});
    Prefs::totalExtraAdded(6);
    CurrencyHandler::SetExtraWordStep(3);
    CurrencyHandler::SetHintCoin(75);  // not the first-start value
    // Comes after the settings above because the save file carries a copy of the stored rows, and
    // only what is set by now gets into it.
    g.Save();
    StopGame();
    PreferenceDatabase::CloseShared();
    // Kept from before the loss, so the second half of the test can build its edited file from
    // this state whatever later launches write.
    const auto file = ReadBytes(SaveFile());
    auto lose = [&] {
        StopGame();
        PreferenceDatabase::CloseShared();
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(DbFile().string() + suffix);
    };
    lose();
    LogCapture log;
    auto& again = RestartGame();
    EXPECT_EQ(again.origin, Origin::File);
    EXPECT_EQ(Prefs::GetNumHint(0, 0, 1), 2);
    EXPECT_EQ(Prefs::GetLevelFindedExtraWords(0, 0, 0), (std::vector<std::string>{"عد", "دعي"}));
    EXPECT_EQ(Prefs::GetGlobalExtraWords(0, 0), (std::vector<std::string>{"عد", "دعي"}));
    EXPECT_EQ(Prefs::levelProgress(), (std::vector<std::string>{"11", "010"}));
    EXPECT_EQ(Prefs::totalExtraAdded(), 6);
    EXPECT_EQ(CurrencyHandler::GetExtraWordStep(), 3);
    EXPECT_EQ(CurrencyHandler::GetHintCoin(), 75);
    EXPECT_EQ(Prefs::unlockedLevel(), 2);
    EXPECT_TRUE(Backup::GetIsGameHaveBackUpData()) << "the backup is written again at once";

    // Rows edited inside the file (its checksum made right again) are not taken: the file's own
    // progress is, and the missing settings get their first-start values.
    auto record = GameDataFile::Decode(file).value();
    // Flips one bit in the middle of the row block. Encode computes a new file checksum, so the
    // file as a whole decodes and only the rows' own check can refuse them.
    record.storedRows[record.storedRows.size() / 2] ^= 1;
    WriteBytes(SaveFile(), GameDataFile::Encode(record));
    lose();
    auto& third = RestartGame();
    // Coins come from the record's own fields and survive. The hint count drops to 0 and the hint
    // price to 50, not 75: one bad bit discards the whole row block.
    EXPECT_EQ(third.coins, 512);
    EXPECT_EQ(Prefs::GetNumHint(0, 0, 1), 0);
    EXPECT_EQ(CurrencyHandler::GetHintCoin(), 50);
    EXPECT_FALSE(log.lines.empty());
}

TEST_F(GameDataControllerTest, BackupKeysHoldEveryField) {
    MakeProgress(StartGame());
    EXPECT_TRUE(Backup::GetIsGameHaveBackUpData());
    EXPECT_EQ(Backup::GetCoins(), 512);
    EXPECT_EQ(Backup::GetLevelsNumber(), 420);
    EXPECT_EQ(Backup::GetLevelScore(), gdc->levelScore);
    EXPECT_EQ(Backup::GetLevelLock(), gdc->levelLock);
    EXPECT_EQ(Backup::GetCurrentLevel(), 4);
    EXPECT_EQ(Backup::GetPlayerIncurrentLevelScore(), 12.5f);
    EXPECT_EQ(Backup::GetAllowedVideoRewardNum(), 1);
    EXPECT_EQ(Backup::GetFindedNormalWordsNum(), 17);
    EXPECT_EQ(Backup::GetFindedExtraWordsNum(), 6);
    EXPECT_EQ(Backup::GetCurExtraWordProgress(), 2);
    EXPECT_EQ(Backup::GetLastLevelCompletedNumber(), 2);
    EXPECT_TRUE(Backup::GetHasLevelUpReward());
    EXPECT_EQ(Backup::GetLastClaimDailyRewardServerTime(), 1700000000);
    EXPECT_EQ(Backup::GetCurAppVersion(), "0.9");
    EXPECT_EQ(Backup::GetCoinSeal(), CoinSeal::For(512));
    // Arrays in the plain store, scalars in the protected store, all committed with the save.
    EXPECT_TRUE(PlayerPrefs::HasKey("levelScore_DataBackUp"));
    EXPECT_TRUE(ProtectedPrefs::HasKey("Coins_DataBackUp"));
    EXPECT_FALSE(PreferenceDatabase::Shared().HasPendingChanges());
}

TEST(GameDataFile, RoundTripsAndRejectsAnyDamage) {
    GameData d;
    d.levelsNumber(3);
    // Negative values check that the sign survives encoding, here and in the claim time of -1.
    d.coins(-5);
    d.levelScore({1, 2, 3});
    d.levelLock({false, true, true});
    d.lastClaimDailyRewardServerTime(-1);
    d.curAppVersion("١.٠");
    const auto bytes = GameDataFile::Encode(d, "seal");
    auto rec = GameDataFile::Decode(bytes);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->data, d);
    EXPECT_EQ(rec->coinSeal, "seal");
    EXPECT_EQ(GameDataFile::PathIn("/data/x"), fs::path("/data/x/jsadhjfsdf.dat"));

    GameDataFile::Record withRows;
    withRows.data = d;
    withRows.generation = 7;
    withRows.stars = {3, 0, 1};
    // The explicit length of 6 keeps the zero byte inside the string; without it the string would
    // end after the first byte.
    withRows.storedRows = std::string("\x01\x00rows", 6);
    auto back = GameDataFile::Decode(GameDataFile::Encode(withRows));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->storedRows, withRows.storedRows);
    EXPECT_EQ(back->stars, withRows.stars);
    EXPECT_EQ(back->generation, 7);

    std::mt19937 rng(99);
    // Cycles through four kinds of damage, 5000 of each; the printed index modulo 4 tells which
    // kind got through.
    for (int i = 0; i < 20000; ++i) {
        std::vector<std::uint8_t> m = bytes;
        switch (i % 4) {
            case 0:
                // The mask ranges from 1 to 255 and is never 0, so the byte really changes.
                m[rng() % m.size()] ^= static_cast<std::uint8_t>(1 + rng() % 255);
                break;
            case 1:
                // The new size is at most one less than the old, so something is always missing; 0
                // is possible too.
                m.resize(rng() % m.size());
                break;
            case 2:
                // Inserts before an existing byte, so the buffer grows by one and what follows is
                // shifted, even if the new byte equals its neighbour.
                m.insert(m.begin() + static_cast<long>(rng() % m.size()), static_cast<std::uint8_t>(rng()));
                break;
            default:
                m.resize(rng() % 200);
                for (auto& b : m) b = static_cast<std::uint8_t>(rng());
        }
        EXPECT_FALSE(GameDataFile::Decode(m)) << i;
    }
}

// The same record as an older game wrote it: the payload without the fields later versions add.
std::vector<std::uint8_t> AsOlderVersion(std::vector<std::uint8_t> v3, std::uint16_t version) {
    constexpr std::size_t kHeader = 12, kDigest = 32;
    // Drops header and digest, leaving the payload. The cuts below take fixed sizes off its end,
    // so the input must have been encoded with no stored rows and no stars.
    auto payload = std::vector<std::uint8_t>(v3.begin() + kHeader, v3.end() - kDigest);
    payload.resize(payload.size() - 4);                        // the empty row block of version 3
    if (version == 1) payload.resize(payload.size() - 8 - 4);  // generation and an empty star table
    std::vector<std::uint8_t> out(v3.begin(), v3.begin() + kHeader);
    out[4] = static_cast<std::uint8_t>(version);
    const auto n = static_cast<std::uint32_t>(payload.size());
    // The payload length sits at bytes 8 to 11, lowest byte first: 300 is stored as 44, 1, 0, 0.
    // It must be the length after trimming.
    for (int i = 0; i < 4; ++i) out[8 + i] = static_cast<std::uint8_t>(n >> (8 * i));
    out.insert(out.end(), payload.begin(), payload.end());
    std::uint8_t digest[kDigest];
    unsigned int len = 0;
    // The SHA-256 digest covers header and payload, so it is computed last, once version and
    // length are in place; otherwise Decode would refuse the file as damaged.
    EVP_Digest(out.data(), out.size(), digest, &len, EVP_sha256(), nullptr);
    out.insert(out.end(), digest, digest + kDigest);
    return out;
}

TEST(GameDataFile, FilesOfEarlierVersionsStillRead) {
    GameDataFile::Record r;
    r.data.levelsNumber(2);
    r.data.coins(340);
    r.data.levelScore({5, 0});
    r.data.levelLock({false, false});
    r.coinSeal = "seal";
    r.generation = 4;
    const auto v3 = GameDataFile::Encode(r);
    auto v2 = GameDataFile::Decode(AsOlderVersion(v3, 2));
    ASSERT_TRUE(v2);
    EXPECT_EQ(v2->version, 2);
    EXPECT_EQ(v2->data, r.data);
    EXPECT_EQ(v2->generation, 4);
    EXPECT_TRUE(v2->storedRows.empty());
    // Version 1 has no field for the generation, and the helper cuts it off together with the star
    // table.
    r.generation = 0;
    auto v1 = GameDataFile::Decode(AsOlderVersion(GameDataFile::Encode(r), 1));
    ASSERT_TRUE(v1);
    EXPECT_EQ(v1->version, 1);
    EXPECT_EQ(v1->data, r.data);
    EXPECT_EQ(v1->coinSeal, "seal");
    EXPECT_FALSE(GameDataFile::Decode(AsOlderVersion(v3, 4))) << "a version from a newer game is not guessed at";
}

}  // namespace
}  // namespace qb
