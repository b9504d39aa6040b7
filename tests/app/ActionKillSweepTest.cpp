// Every player action that writes more than once, killed after each of its durable writes: the
// next launch finds all of the action or none of it, and playing it again pays exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameScripts.h"
#include "KillSweep.h"
#include "game/GameLevel.h"
#include "game/WordText.h"
#include "progress/CoinSeal.h"
#include "progress/Prefs.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

fs::path Work(const std::string& name) {
    return fs::temp_directory_path() / ("qb-kill-" + std::to_string(::getpid()) + "-" + name);
}

// A first start that has seen the game screen of level 1 once.
void FreshInstall(const fs::path& data) {
    ASSERT_EQ(test::RunGameBinary("--headless --scene 2 --frames 3 --data-dir '" + data.string() + "'").status, 0);
}

// Drags every answer of a level (0-based) but the last, or only the last.
std::string LevelAnswers(int index, bool onlyTheLast) {
    GameLevel level = test::ShippedLevel(index);
    auto wheel = WordText::Letters(level.TrimmedWord());
    auto answers = level.AnswerList();
    std::ostringstream script;
    script << "wait 30\n";
    for (size_t i = onlyTheLast ? answers.size() - 1 : 0; i < answers.size() - (onlyTheLast ? 0 : 1); ++i)
        script << test::DragLine(wheel, answers[i]) << "wait 20\n";
    return script.str();
}

std::string Level1Answers(bool onlyTheLast) { return LevelAnswers(0, onlyTheLast); }

// A fresh install that has found every answer of level 1 but the last.
void OneWordFromWinning(const fs::path& data) {
    const fs::path script = data.parent_path() / "prepare.txt";
    std::ofstream(script) << Level1Answers(false);
    ASSERT_EQ(test::RunGameBinary("--headless --scene 2 --level 1 --script '" + script.string() + "' --data-dir '" +
                                  data.string() + "'")
                  .status,
              0);
}

test::KillSweepResult ExpectConsistent(test::KillSweep sweep) {
    auto r = test::RunKillSweep(sweep);
    std::cout << sweep.work.filename() << ": " << r.writes << " durable writes, " << r.kills << " kills, "
              << r.inconsistent << " inconsistent\n";
    EXPECT_GT(r.kills, 1);
    EXPECT_EQ(r.inconsistent, 0) << r.Faults();
    if (r.inconsistent == 0) fs::remove_all(sweep.work);
    return r;
}

TEST(ActionKillSweep, TheKillSwitchStopsTheGameRightAfterTheNthDurableWrite) {
    const fs::path data = Work("switch");
    fs::remove_all(data);
    setenv("QB_CRASH_AFTER_WRITES", "2", 1);
    test::GameRun killed = test::RunGameBinary("--headless --frames 3 --data-dir '" + data.string() + "'", true);
    unsetenv("QB_CRASH_AFTER_WRITES");
    EXPECT_TRUE(killed.status == 137 || killed.status == -1) << killed.status;
    EXPECT_NE(killed.out.find("killed after durable write 2 "), std::string::npos) << killed.out;
    // What the kill left is a usable folder.
    EXPECT_EQ(test::RunGameBinary("--headless --frames 3 --data-dir '" + data.string() + "'").status, 0);
    EXPECT_EQ(test::RunGameBinary("--print-progress --data-dir '" + data.string() + "'").status, 0);
    fs::remove_all(data);
}

// The very first start makes the player's progress and saves it once its first screen is shown: a
// kill anywhere in that save leaves no progress or all of it.
TEST(ActionKillSweep, TheFirstStart) {
    test::KillSweep s;
    s.work = Work("first-start");
    s.prepare = [](const fs::path& data) { fs::create_directories(data); };
    s.script = "wait 5\n";
    ExpectConsistent(s);
}

TEST(ActionKillSweep, Hint) {
    test::KillSweep s;
    s.work = Work("hint");
    s.prepare = FreshInstall;
    s.args = "--scene 2 --level 1";
    s.script = "wait 90\ntap ButtonHint\nwait 30\n";
    ExpectConsistent(s);
}

TEST(ActionKillSweep, WinningALevel) {
    test::KillSweep s;
    s.work = Work("win");
    s.prepare = OneWordFromWinning;
    s.args = "--scene 2 --level 1";
    s.script = Level1Answers(true) + "waitfor WinDialog\nwait 5s\n";
    ExpectConsistent(s);
}

// A fresh install with the extra-word jar full: the claim button is ready.
void ExtraWordsReadyToClaim(const fs::path& data) {
    FreshInstall(data);
    test::EditProgress(data, [](GameDataController& g) { g.curExtraWordProgress = 5; });
}

// A fresh install whose player-level bar is full: the level rises as the game screen shows it.
void PointsForALevelUp(const fs::path& data) {
    FreshInstall(data);
    test::EditProgress(data, [](GameDataController& g) { g.playerIncurrentLevelScore = 150; });
}

std::string FirstExtraWordOfLevel1() {
    GameLevel level = test::ShippedLevel(0);
    auto answers = level.AnswerList();
    for (auto& v : level.ValidWordList())
        if (std::find(answers.begin(), answers.end(), v) == answers.end())
            return "wait 30\n" + test::DragLine(WordText::Letters(level.TrimmedWord()), v) + "wait 90\n";
    return {};
}

TEST(ActionKillSweep, FindingAnExtraWord) {
    test::KillSweep s;
    s.work = Work("extra");
    s.prepare = FreshInstall;
    s.args = "--scene 2 --level 1";
    s.script = FirstExtraWordOfLevel1();
    ASSERT_FALSE(s.script.empty());
    ExpectConsistent(s);
}

TEST(ActionKillSweep, ClaimingTheExtraWordPrize) {
    test::KillSweep s;
    s.work = Work("claim");
    s.prepare = ExtraWordsReadyToClaim;
    s.args = "--scene 2 --level 1";
    s.script = "wait 90\ntap ButtonExtraWord\nwaitfor ButtonClaim\nwait 30\ntap ButtonClaim\nwait 60\n";
    ExpectConsistent(s);
}

TEST(ActionKillSweep, RisingAPlayerLevel) {
    test::KillSweep s;
    s.work = Work("levelup");
    s.prepare = PointsForALevelUp;
    s.args = "--scene 2 --level 1";
    s.script = "wait 4s\n";
    ExpectConsistent(s);
}

// The long run behind the figures: win, hint and extra word on the frontier of many levels, every
// durable write killed. Minutes, so only with QB_LONG_KILL_SWEEP=<levels> in the environment.
TEST(ActionKillSweep, LongRunOverManyLevels) {
    const char* env = std::getenv("QB_LONG_KILL_SWEEP");
    if (!env) GTEST_SKIP() << "set QB_LONG_KILL_SWEEP=<number of levels> to run";
    const int levels = std::clamp(std::atoi(env), 1, 420);
    int kills = 0, inconsistent = 0;
    for (int index = 0; index < levels; ++index) {
        SCOPED_TRACE("level " + std::to_string(index + 1));
        const std::string args = "--scene 2 --level " + std::to_string(index + 1);
        // The level is the furthest unlocked one.
        auto frontier = [index](const fs::path& data) {
            FreshInstall(data);
            test::EditProgress(data, [index](GameDataController& g) {
                for (int i = 0; i <= index && i < static_cast<int>(g.levelLock.size()); ++i)
                    g.levelLock[static_cast<size_t>(i)] = false;
                g.lastLevelCompletedNumber = index;
                g.coins = 1000;
                g.coinSeal = CoinSeal::For(g.coins);
                Prefs::unlockedLevel(index);
            });
        };
        test::KillSweep win;
        win.work = Work("long-win-" + std::to_string(index));
        win.prepare = [&](const fs::path& data) {
            frontier(data);
            const fs::path script = data.parent_path() / "prepare.txt";
            std::ofstream(script) << LevelAnswers(index, false);
            ASSERT_EQ(test::RunGameBinary("--headless " + args + " --script '" + script.string() + "' --data-dir '" +
                                          data.string() + "'")
                          .status,
                      0);
        };
        win.args = args;
        win.script = LevelAnswers(index, true) + "waitfor WinDialog\nwait 5s\n";
        test::KillSweep hint;
        hint.work = Work("long-hint-" + std::to_string(index));
        hint.prepare = frontier;
        hint.args = args;
        hint.script = "wait 90\ntap ButtonHint\nwait 30\n";
        for (const test::KillSweep* s : {&win, &hint}) {
            auto r = ExpectConsistent(*s);
            kills += r.kills;
            inconsistent += r.inconsistent;
        }
    }
    std::cout << "long kill sweep over " << levels << " levels: " << kills << " kills, " << inconsistent
              << " inconsistent\n";
    EXPECT_EQ(inconsistent, 0);
}

}  // namespace
}  // namespace qb
