// Saves that cannot reach the disk, and a preference database lost beside its save file.
#include <gtest/gtest.h>

#include "PersistFixture.h"
#include "platform/PlayerPrefs.h"
#include "progress/CurrencyController.h"
#include "progress/Prefs.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;

// Adds a clock that the tests move by hand, so retry delays can be checked without waiting.
class SaveTroubleTest : public testing::ProgressFixture {
protected:
    void TearDown() override {
        // Both hooks are static and may hold lambdas that refer to this fixture or to locals of a
        // finished test. They are dropped before the base teardown so that nothing it does can
        // call them.
        GameDataController::clock = nullptr;
        GameDataController::onSaveTrouble.Clear();
        ProgressFixture::TearDown();
    }
    double now = 1000;
};

TEST_F(SaveTroubleTest, AFailingSaveIsToldOnceRetriedWithAGrowingDelayAndRecovers) {
    GameDataController::clock = [this] { return now; };
    auto& g = StartGame();
    std::vector<bool> told;
    GameDataController::onSaveTrouble.Connect([&](bool failing) { told.push_back(failing); });
    int attempts = 0;
    // Returning false makes a step fail. Opening the temporary file comes once per attempted
    // write, so counting that step counts the attempts.
    AtomicFile::SetFaultHookForTesting([&](AtomicFile::Step s) {
        if (s == AtomicFile::Step::OpenTemp) ++attempts;
        return s != AtomicFile::Step::OpenTemp;  // the disk refuses every write
    });
    LogCapture log;
    // The first failed attempt, at clock 1000. The clock stands still during the 600 further
    // saves, so none of them reaches the disk.
    CurrencyController::CurrencyCoinManageIncrease(5);
    EXPECT_TRUE(g.saveFailing());
    for (int frame = 0; frame < 600; ++frame) CurrencyController::CurrencyCoinManageIncrease(1);  // saves every frame
    EXPECT_EQ(attempts, 1) << "saves within the delay wait for the retry";
    // The retries fall at 1001 and 1003 and nothing is tried at 1002, so the first delay is at
    // most 1 and the second is more than 1 but at most 2.
    now += 1.0;
    g.Update();
    EXPECT_EQ(attempts, 2);
    now += 1.0;
    g.Update();
    EXPECT_EQ(attempts, 2) << "the second delay is longer";
    now += 1.0;
    g.Update();
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_LE(log.lines.size(), 4u) << "no line per attempt";

    AtomicFile::SetFaultHookForTesting(nullptr);  // space again
    // Moves the clock well past whatever delay the third failure set.
    now += 10;
    g.Update();
    EXPECT_FALSE(g.saveFailing());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    // The balance of 905 is read back after a restart, so the recovering save wrote the latest
    // state and not the one that first failed.
    EXPECT_EQ(RestartGame().coins, 300 + 5 + 600) << "nothing was lost meanwhile";
}

TEST_F(SaveTroubleTest, LosingOnlyThePreferenceDatabaseKeepsTheStars) {
    auto& g = StartGame();
    PlayerPrefs::SetInt(Prefs::StarsKey(1), 3);
    PlayerPrefs::SetInt(Prefs::StarsKey(2), 1);
    g.levelLock[1] = g.levelLock[2] = false;
    g.Save();
    StopGame();
    PreferenceDatabase::CloseShared();
    // Only the database is deleted, so the restart finds the save file alone.
    fs::remove(DbFile());
    LogCapture log;
    auto& again = RestartGame();
    EXPECT_EQ(again.origin, GameDataController::Origin::File);
    EXPECT_EQ(PlayerPrefs::GetInt(Prefs::StarsKey(1)), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(Prefs::StarsKey(2)), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Prefs::StarsKey(3)), 0);
    // And the rebuilt database is a backup again: losing the file next still keeps everything.
    StopGame();
    // Now the reverse: the save file is deleted and the rebuilt database has to supply the locks
    // as well as the stars.
    fs::remove(SaveFile());
    auto& third = RestartGame();
    EXPECT_EQ(third.origin, GameDataController::Origin::Backup);
    EXPECT_FALSE(third.levelLock[2]);
    EXPECT_EQ(PlayerPrefs::GetInt(Prefs::StarsKey(1)), 3);
}

TEST_F(SaveTroubleTest, ADatabaseThatCannotBeOpenedIsAFailingSaveNotASilentMemoryStore) {
    PreferenceDatabase::CloseShared();
    fs::remove(DbFile());
    // The folder is given a child so that it is not empty; a plain remove or a rename over it
    // would fail.
    fs::create_directories(DbFile() / "in-the-way");  // the database's name taken by a folder
    LogCapture log;
    Restart();
    ASSERT_FALSE(PreferenceDatabase::Shared().IsPersistent());
    bool told = false;
    GameDataController::onSaveTrouble.Connect([&](bool failing) { told = failing; });
    auto& g = StartGame();
    g.Save();
    // The save file is written, yet the save counts as failing because the preferences exist only
    // in memory.
    EXPECT_TRUE(g.saveFailing());
    EXPECT_TRUE(told);
    EXPECT_TRUE(fs::exists(SaveFile())) << "the save file still keeps the progress";
}

TEST_F(SaveTroubleTest, LinksPlantedUnderTheStoresNamesNeverLeadWritesOutOfTheFolder) {
    // One normal run comes first, so real files exist before links take their names.
    StartGame();
    StopGame();
    testing::TempDir outside;
    PreferenceDatabase::CloseShared();
    fs::remove(DbFile());
    // The link targets do not exist, so any write that followed a link would create a file in
    // `outside`, where the emptiness check would find it.
    fs::create_symlink(outside.path() / "db", DbFile());
    fs::create_symlink(outside.path() / "wal", DbFile().string() + "-wal");
    // This is the name under which AtomicFile prepares new content for the save file.
    fs::create_symlink(outside.path() / "tmp", AtomicFile::TempPath(SaveFile()));
    LogCapture log;
    Restart();
    auto& g = StartGame();
    g.coins += 1;
    g.Save();
    EXPECT_FALSE(g.saveFailing());
    EXPECT_TRUE(fs::is_empty(outside.path())) << "nothing was written through a link";
    // symlink_status looks at the entry itself; plain status would follow a link and report on its
    // target.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(DbFile())));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(SaveFile())));
    // 301 after a restart shows that the save really went through and was not merely kept away
    // from the links.
    EXPECT_EQ(RestartGame().coins, 301);
}

}  // namespace
}  // namespace qb
