#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "BoardSolver.h"
#include "GameScripts.h"
#include "wordstack/LevelData.h"

namespace qb::wordstack {
namespace {

namespace fs = std::filesystem;

std::string TileName(GridPos p) { return "Tile_" + std::to_string(p.row) + "_" + std::to_string(p.col); }

// A fresh install opens the mode from the home screen, starts level 1 of the first pack and leaves
// (the board is kept); a second launch plays the kept board to the level-complete panel by dragging
// over the tiles, and the progress report shows the level completed, the score and the reward.
TEST(WordStackEndToEnd, FirstLevelFromAFreshInstallToTheLevelCompletePanel) {
    const fs::path dir = fs::temp_directory_path() / ("qb-e2e-wordstack-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string data = "--data-dir '" + (dir / "data").string() + "'";

    std::ofstream(dir / "open.txt") << "wait 30\ntap ButtonWordStack\nwaitfor ButtonPlayStack\nwait 60\n"
                                       "tap ButtonPlayStack\nwaitfor Tile_0_0\nwait 20\ntap ButtonBack\nwait 10\n";
    auto open = qb::test::RunGameBinary("--headless --script '" + (dir / "open.txt").string() + "' " + data, true);
    ASSERT_EQ(open.status, 0) << open.out;
    auto before = nlohmann::json::parse(qb::test::RunGameBinary("--print-progress " + data).out);
    const auto& ws = before["wordStack"];
    EXPECT_EQ(ws["lastLevelCompleted"].get<int>(), 0);
    EXPECT_EQ(ws["coins"].get<int>(), 100);  // the mode's starting coins
    ASSERT_EQ(ws["levels"].size(), 1u);
    BoardData board;
    ASSERT_TRUE(BoardData::FromJson(ws["levels"][0]["board"], board)) << ws.dump();

    LevelData level;
    level.levelFile = "wordstack/01_fruit/level_1.txt";
    level.Load(QB_SOURCE_ASSETS);
    ASSERT_TRUE(level.Playable());
    auto solution = test::Solve(board, level.words);
    ASSERT_TRUE(solution.cleared) << board.Picture();
    int letters = 0;
    std::ostringstream play;
    play << "wait 60\ntap ButtonPlayStack\nwaitfor Tile_0_0\nwait 10\n";
    for (auto& find : solution.finds) {
        play << "drag " << TileName(find.LetterCell(0)) << " " << TileName(find.LetterCell(find.length - 1))
             << "\nwait 60\n";
        letters += find.length;
    }
    play << "waitfor LevelCompletePanel\nwait 4s\nexpect ButtonNextLevel\nexpect-not Tile_0_0\n";
    std::ofstream(dir / "play.txt") << play.str();
    auto run =
        qb::test::RunGameBinary("--headless --scene 11 --script '" + (dir / "play.txt").string() + "' " + data, true);
    ASSERT_EQ(run.status, 0) << run.out << "\n" << play.str() << "\n" << board.Picture();

    auto after = nlohmann::json::parse(qb::test::RunGameBinary("--print-progress " + data).out);
    EXPECT_EQ(after["wordStack"]["lastLevelCompleted"].get<int>(), 1);
    EXPECT_EQ(after["wordStack"]["score"].get<int>(), letters);
    EXPECT_EQ(after["coins"].get<int>(), before["coins"].get<int>() + 150);  // 3 x "HintCoin"
    EXPECT_TRUE(after["coinsSealed"].get<bool>());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qb::wordstack

namespace qb::wordstack {
namespace {

// A shipped level file broken in the field (a 10 MB line here) opens to a message instead of a
// board, is named in the log, and the mode goes on answering.
TEST(WordStackEndToEnd, ABrokenLevelFileSaysSoOnScreenAndInTheLog) {
    const fs::path dir = fs::temp_directory_path() / ("qb-e2e-wordstack-broken-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "assets");
    fs::copy(QB_SOURCE_ASSETS, dir / "assets", fs::copy_options::recursive);
    std::ofstream(dir / "assets" / "wordstack" / "01_fruit" / "level_1.txt", std::ios::trunc)
        << "فواكه\n"
        << std::string(10 * 1024 * 1024, 'x') << "\n";
    std::ofstream(dir / "s.txt") << "wait 60\ntap ButtonPlayStack\nwait 30\nexpect BoardMessage\nexpect-not Tile_0_0\n"
                                    "tap ButtonBack\nwait 20\ntap ButtonPacks\nwait 20\ntap Pack_0\nwait 10\n"
                                    "tap LevelBtn_1\nwait 20\nexpect BoardMessage\n";
    auto run =
        qb::test::RunGameBinary("--headless --scene 11 --assets-dir '" + (dir / "assets").string() + "' --data-dir '" +
                                    (dir / "data").string() + "' --script '" + (dir / "s.txt").string() + "'",
                                true);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("[LevelData] Level \"wordstack/01_fruit/level_1.txt\" cannot be played"), std::string::npos)
        << run.out;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qb::wordstack
