// Kills a process with SIGKILL at random moments while it changes coins and saves in a loop, then
// starts the game again on the same data folder, over and over. The progress read back must always
// be the last state whose save returned or the one being saved at the kill; never a first start.
#include <csignal>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "PersistFixture.h"
#include "progress/CurrencyController.h"
#include "progress/CurrencyHandler.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using Origin = GameDataController::Origin;

// Child: load the progress, then add a coin and save forever, reporting each finished save.
[[noreturn]] void SaveForever(const fs::path& dir, int reportFd) {
    GameDataController g;
    GameDataController::instance = &g;
    g.SetUp(dir);
    for (;;) {
        CurrencyController::CurrencyCoinManageIncrease(1);
        const int coins = g.coins;
        if (write(reportFd, &coins, sizeof coins) != sizeof coins) _exit(3);
    }
}

class CrashLoopTest : public testing::ProgressFixture {};

TEST_F(CrashLoopTest, SigkillDuringSavesNeverLosesMoreThanTheSaveInFlight) {
    constexpr int kRounds = 200;
    std::mt19937 rng(20240611);
    testing::LogCapture quiet;
    StopGame();
    PreferenceDatabase::CloseShared();  // no connection may cross a fork
    int restoredFromBackup = 0;
    int inFlightLanded = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            SaveForever(dir.path(), fds[1]);
        }
        close(fds[1]);
        int last = -1;
        const int reportsBeforeKill = 1 + static_cast<int>(rng() % 6);
        for (int i = 0; i < reportsBeforeKill; ++i) {
            int v;
            ASSERT_EQ(read(fds[0], &v, sizeof v), static_cast<ssize_t>(sizeof v)) << "child died early";
            last = v;
        }
        // Land the kill somewhere inside the next save.
        const auto spin = rng() % 40000;
        for (unsigned k = 0; k < spin; ++k) asm volatile("" ::: "memory");
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        for (int v; read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v);) last = v;
        close(fds[0]);

        // Every tenth round the save file is lost as well: the backup must be as fresh.
        const bool dropFile = round % 10 == 9;
        if (dropFile) fs::remove(SaveFile());
        PreferenceDatabase::OpenShared(dir.path());
        auto& g = StartGame();
        ASSERT_NE(g.origin, Origin::FirstStart);
        // Without the file the backup answers; with it, the backup still answers when the kill
        // fell between the backup's commit and the file's rename (it is the newer of the two).
        if (dropFile) EXPECT_EQ(g.origin, Origin::Backup);
        EXPECT_TRUE(g.coins == last || g.coins == last + 1) << "read " << g.coins << ", last saved " << last;
        EXPECT_FALSE(CurrencyHandler::Alert());
        restoredFromBackup += dropFile && g.origin == Origin::Backup;
        inFlightLanded += g.coins == last + 1;
        StopGame();
        PreferenceDatabase::CloseShared();
    }
    EXPECT_EQ(restoredFromBackup, kRounds / 10);
    RecordProperty("saves_in_flight_that_landed", inFlightLanded);
}

}  // namespace
}  // namespace qb
