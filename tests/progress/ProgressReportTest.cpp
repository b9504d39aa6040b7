/*
 * Checks the JSON that ProgressReport::Write builds from a save folder with no game running. The
 * report takes its data from the save file, else from the backup in the preference database, else
 * from first-start values, and names the choice in "source". Tests close the shared database
 * before asking for a report, and Listing compares the folder's bytes to show that reporting
 * changed nothing.
 */
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PersistFixture.h"
#include "platform/PlayerPrefs.h"
#include "progress/CurrencyController.h"
#include "progress/GameBackUpDataController.h"
#include "progress/Prefs.h"
#include "progress/ProgressReport.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

class ProgressReportTest : public testing::ProgressFixture {
protected:
    // A failed write is recorded as a test failure, and output that is not valid JSON makes parse
    // throw.
    nlohmann::json Report() {
        std::ostringstream out;
        EXPECT_TRUE(ProgressReport::Write(dir.path(), QB_SOURCE_ASSETS, out));
        return nlohmann::json::parse(out.str());
    }
    // The folder's files and their bytes, leaving out SQLite's own -wal/-shm companions (a reader of
    // a WAL database creates them).
    std::vector<std::string> Listing() {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir.path())) {
            const std::string n = e.path().filename().string();
            if (n.ends_with("-wal") || n.ends_with("-shm")) continue;
            std::vector<std::uint8_t> bytes;
            AtomicFile::Read(e.path(), bytes);
            // Name and content are joined, so a changed byte shows up just like an added or
            // renamed file.
            names.push_back(n + ":" + std::string(bytes.begin(), bytes.end()));
        }
        // Directory iteration has no defined order, so without sorting two listings of the same
        // folder could differ.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ProgressReportTest, ReportsSavedProgressWithoutTouchingTheFolder) {
    auto& g = StartGame();
    CurrencyController::CurrencyCoinManageIncrease(45);
    g.currentLevel = 3;
    g.playerIncurrentLevelScore = 120;
    g.levelLock[1] = false;
    g.levelScore[0] = 33;
    g.curExtraWordProgress = 4;
    g.findedExtraWordsNum = 9;
    g.allowedVideoRewardNum = 2;
    g.lastClaimDailyRewardServerTime = 1700000000;
    // Unlocked positions count from zero but the report counts from one, so this becomes
    // "unlockedLevel" 2. Star keys count from one, so StarsKey(1) on the next line appears at
    // levels[0].
    Prefs::unlockedLevel(1);
    PlayerPrefs::SetInt(Prefs::StarsKey(1), 3);
    g.Save();
    StopGame();
    PreferenceDatabase::CloseShared();
    // Taken only after the game and the database are closed, since closing may itself write to the
    // folder.
    const auto before = Listing();

    const auto r = Report();
    EXPECT_EQ(Listing(), before);
    EXPECT_EQ(r["source"], "file");
    // The starting balance of 300 plus the 45 paid in above.
    EXPECT_EQ(r["coins"], 345);
    EXPECT_EQ(r["coinsSealed"], true);
    EXPECT_EQ(r["playerLevel"], 3);
    EXPECT_EQ(r["playerLevelPoints"], 120.0);
    EXPECT_EQ(r["unlockedLevel"], 2);
    EXPECT_EQ(r["extraWords"]["progress"], 4);
    EXPECT_EQ(r["extraWords"]["found"], 9);
    EXPECT_EQ(r["extraWords"]["target"], 5);
    EXPECT_EQ(r["videoAllowance"], 2);
    EXPECT_EQ(r["lastDailyClaim"], 1700000000);
    EXPECT_EQ(r["lastDailyClaimUtc"], "2023-11-14T22:13:20Z");
    ASSERT_EQ(r["levels"].size(), 420u);
    EXPECT_EQ(r["levels"][0]["stars"], 3);
    EXPECT_EQ(r["levels"][0]["score"], 33.0);
    EXPECT_EQ(r["levels"][1]["locked"], false);
    EXPECT_EQ(r["levels"][2]["locked"], true);

    // With the save file gone, the copy in the preference database is the only source left.
    fs::remove(SaveFile());
    const auto fromBackup = Report();
    EXPECT_EQ(fromBackup["source"], "backup");
    EXPECT_EQ(fromBackup["coins"], 345);
    EXPECT_FALSE(fs::exists(SaveFile())) << "the report restores nothing";

    // A backup that lost its lock list still opens the first level, as a launch restores it.
    PreferenceDatabase::OpenShared(dir.path());
    // An empty list overwrites the stored locks, and the close below puts that on disk. The second
    // level, open in the first report, then reads as locked.
    GameBackUpDataController::SetLevelLock({});
    PreferenceDatabase::CloseShared();
    const auto noLocks = Report();
    EXPECT_EQ(noLocks["levels"][0]["locked"], false);
    EXPECT_EQ(noLocks["levels"][1]["locked"], true);
}

TEST_F(ProgressReportTest, EmptyFolderReportsAFirstStartAndCreatesNothing) {
    // The database is closed before its folder is removed, so that no open file is deleted.
    PreferenceDatabase::CloseShared();
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    const auto r = Report();
    EXPECT_EQ(r["source"], "none");
    EXPECT_EQ(r["coins"], 300);
    EXPECT_EQ(r["playerLevel"], 1);
    EXPECT_EQ(r["unlockedLevel"], 1);
    // With no claim recorded the field is JSON null, not the epoch written out as a date.
    EXPECT_EQ(r["lastDailyClaimUtc"], nullptr);
    EXPECT_TRUE(Listing().empty());
}

}  // namespace
}  // namespace qb
