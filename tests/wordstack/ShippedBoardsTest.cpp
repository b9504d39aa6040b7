#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "BoardSolver.h"
#include "platform/Log.h"
#include "wordstack/BoardCreator.h"
#include "wordstack/LevelData.h"

namespace qb::wordstack {
namespace {

namespace fs = std::filesystem;

std::vector<PackInfo> ShippedPacks() {
    std::ifstream in(fs::path(QB_SOURCE_ASSETS) / "wordstack" / "packs.json");
    std::stringstream text;
    text << in.rdbuf();
    return LevelFiles::ParsePackList(text.str());
}

// Every shipped level builds a board that can be emptied by finding its words in some order, both
// as first built and after a shuffle part-way through; every word fits a line of its board.
TEST(ShippedBoards, EveryLevelCanBeClearedWithAndWithoutShuffles) {
    auto packs = ShippedPacks();
    ASSERT_EQ(packs.size(), 12u);
    int levels = 0;
    for (auto& pack : packs)
        for (LevelData& level : pack.LevelDatas) {
            level.Load(QB_SOURCE_ASSETS);
            ASSERT_TRUE(level.Playable()) << level.levelFile << ": " << level.error;
            ++levels;
            int rows = 0, cols = 0;
            BoardCreator::PreferredSize(level.words, rows, cols);
            const auto seed = static_cast<std::uint32_t>(level.levelNumber);
            auto board = BoardCreator::Create(level.words, rows, cols, seed);
            ASSERT_TRUE(board) << level.levelFile;
            for (auto& w : level.words)
                EXPECT_LE(static_cast<int>(SplitLetters(w).size()), std::max(board->rows, board->cols))
                    << w << " in " << level.levelFile;
            auto plain = test::Solve(*board, level.words);
            ASSERT_TRUE(plain.cleared) << level.levelFile << "\n" << board->Picture();

            // Find the first word, then shuffle: the rebuilt board of the rest clears too.
            std::vector<std::string> rest = level.words;
            rest.erase(std::find(rest.begin(), rest.end(), plain.finds.front().word));
            BoardCreator::PreferredSize(rest, rows, cols);
            auto shuffled = BoardCreator::Create(rest, rows, cols, seed + 1000);
            ASSERT_TRUE(shuffled) << level.levelFile;
            EXPECT_TRUE(test::Solve(*shuffled, rest).cleared) << level.levelFile << " after a shuffle\n"
                                                              << shuffled->Picture();
        }
    EXPECT_EQ(levels, 180);
}

}  // namespace
}  // namespace qb::wordstack
