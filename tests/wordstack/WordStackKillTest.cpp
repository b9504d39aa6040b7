// The last word of a level found, with the game killed after each of its durable writes: the next
// launch has the completion, its score and its coins together or none of them, and finding the
// word again then pays once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>

#include "BoardSolver.h"
#include "GameScripts.h"
#include "KillSweep.h"
#include "wordstack/LevelData.h"

namespace qb::wordstack {
namespace {

namespace fs = std::filesystem;

// Scripts a drag from the tile of the word's first letter to the tile of its last, so a
// four-letter word runs from letter cell 0 to letter cell 3.
std::string Drag(const SelectableWord& w) {
    auto name = [](GridPos p) { return "Tile_" + std::to_string(p.row) + "_" + std::to_string(p.col); };
    return "drag " + name(w.LetterCell(0)) + " " + name(w.LetterCell(w.length - 1)) + "\nwait 60\n";
}

TEST(WordStackKillSweep, TheCompletionItsScoreAndItsCoinsLandTogether) {
    const fs::path work = fs::temp_directory_path() / ("qb-kill-" + std::to_string(::getpid()) + "-wordstack");
    const fs::path start = work.string() + "-start";
    // The work folders are deleted only after a consistent sweep, so a leftover under the same
    // process id has to go before the new start state is built.
    fs::remove_all(start);
    fs::create_directories(start);
    const std::string data = " --data-dir '" + start.string() + "'";
    // The temporary stream closes at the end of this statement, so the script is completely on
    // disk before the game is started on it.
    std::ofstream(start.string() + ".open") << "wait 60\ntap ButtonPlayStack\nwaitfor Tile_0_0\nwait 20\n";
    ASSERT_EQ(qb::test::RunGameBinary("--headless --scene 11 --script '" + start.string() + ".open'" + data).status, 0);
    auto report = nlohmann::json::parse(qb::test::RunGameBinary("--print-progress" + data).out);
    BoardData board;
    ASSERT_TRUE(BoardData::FromJson(report["wordStack"]["levels"][0]["board"], board));
    LevelData level;
    level.levelFile = "wordstack/01_fruit/level_1.txt";
    level.Load(QB_SOURCE_ASSETS);
    auto solution = test::Solve(board, level.words);
    ASSERT_TRUE(solution.cleared);
    // Every word but the last found before the action.
    std::string first = "wait 60\ntap ButtonPlayStack\nwaitfor Tile_0_0\nwait 10\n";
    // Writing the bound as i + 1 < size() leaves out the last find without subtracting from an
    // unsigned size; with five finds, 0 to 3 are played here and the fifth is kept for the sweep.
    for (size_t i = 0; i + 1 < solution.finds.size(); ++i) first += Drag(solution.finds[i]);
    std::ofstream(start.string() + ".first") << first;
    ASSERT_EQ(qb::test::RunGameBinary("--headless --scene 11 --script '" + start.string() + ".first'" + data).status,
              0);

    qb::test::KillSweep s;
    s.work = work;
    // Copies the prepared progress rather than using it directly, so a run's writes never reach
    // the start state that the next copy is taken from.
    s.prepare = [&](const fs::path& dir) { fs::copy(start, dir, fs::copy_options::recursive); };
    s.args = "--scene 11";
    s.script = "wait 60\ntap ButtonPlayStack\nwaitfor Tile_0_0\nwait 10\n" + Drag(solution.finds.back()) +
               "waitfor LevelCompletePanel\nwait 3s\n";
    // Cuts the progress report down to the four values that one completion changes together.
    s.project = [](const nlohmann::json& r) {
        return nlohmann::json{{"completed", r["wordStack"]["lastLevelCompleted"]},
                              {"score", r["wordStack"]["score"]},
                              {"coins", r["coins"]},
                              {"sealed", r["coinsSealed"]}};
    };
    auto r = qb::test::RunKillSweep(s);
    std::cout << "word stack completion: " << r.writes << " durable writes, " << r.kills << " kills\n";
    // A sweep that killed nothing would also report zero inconsistencies, so at least one kill is
    // required.
    EXPECT_GT(r.kills, 0);
    EXPECT_EQ(r.inconsistent, 0) << r.Faults();
    if (r.inconsistent == 0) {
        fs::remove_all(work);
        fs::remove_all(start);
        fs::remove(start.string() + ".open");
        fs::remove(start.string() + ".first");
    }
}

}  // namespace
}  // namespace qb::wordstack
