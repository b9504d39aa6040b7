/*
 * Checks the board generator step by step: the size it asks for, the places it offers a word,
 * placing and undoing, conversion to BoardData, and last whole boards played to the end by
 * test::Solve. The constructor takes width before height, whereas Create takes rows before
 * columns. The generator addresses cells as (x, y) with y counted up from the bottom; the
 * BoardData it converts to is indexed [row][column], also from the bottom.
 */
#include <gtest/gtest.h>

#include "BoardSolver.h"
#include "wordstack/BoardCreator.h"
#include "wordstack/BoardRules.h"

namespace qb::wordstack {
namespace {

using P = BoardCreator::Placement;
using C = BoardCreator::Candidate;

TEST(BoardCreator, FirstAttemptSizeFollowsWordCountAndLongestWord) {
    int rows = 0, cols = 0;
    BoardCreator::PreferredSize({"abc", "def", "ghij", "klmno"}, rows, cols);
    EXPECT_EQ(rows, 7);  // max(4 words, 5 + 2)
    EXPECT_EQ(cols, 5);
    BoardCreator::PreferredSize({"ab", "cd", "ef", "gh", "ij", "kl", "mn", "op"}, rows, cols);
    EXPECT_EQ(rows, 8);  // more words than the longest + 2
    EXPECT_EQ(cols, 2);
}

// Three letters on five columns can start at x = 0 to 5 - 3 = 2, which gives three horizontal
// places, listed from the right. The vectors are compared in order, so reordered candidates fail
// too. h comes back as the number of horizontal ones.
TEST(BoardCreator, FirstWordOnAnEmptyBoardGoesUpFromEveryBottomCellOrAlongTheBottom) {
    BoardCreator b(5, 7, 1);
    int h = 0;
    auto c = b.Candidates(0, 3, &h);
    const std::vector<C> expected{{0, 0, P::Vertical},   {1, 0, P::Vertical},  {2, 0, P::Vertical},
                                  {3, 0, P::Vertical},   {4, 0, P::Vertical},  {2, 0, P::Horizontal},
                                  {1, 0, P::Horizontal}, {0, 0, P::Horizontal}};
    EXPECT_EQ(c, expected);
    EXPECT_EQ(h, 3);
}

// A B C _ on the bottom row of a 4 x 5 board; the second word has two letters.
TEST(BoardCreator, SecondWordCandidatesOnAHandWorkedBoard) {
    BoardCreator b(4, 5, 1);
    b.SetLetter(0, 0, "A");
    b.SetLetter(1, 0, "B");
    b.SetLetter(2, 0, "C");
    int h = 0;
    auto c = b.Candidates(1, 2, &h);
    // Column 3 is empty, so it is offered no vertical word, yet it gives ShiftRight the room it
    // needs and lets a horizontal word start at x = 2 and cover columns 2 and 3.
    const std::vector<C> expected{{0, 0, P::Vertical},   {1, 0, P::Vertical},   {1, 0, P::ShiftRight},
                                  {2, 0, P::Vertical},   {2, 0, P::ShiftRight}, {2, 0, P::Horizontal},
                                  {1, 0, P::Horizontal}, {0, 0, P::Horizontal}};
    EXPECT_EQ(c, expected);
    EXPECT_EQ(h, 3);
    // A column with a vertical word takes no other; a word taller than the board takes none.
    b.Place({"X", "Y"}, {0, 0, P::Vertical});
    for (auto& k : b.Candidates(2, 2)) EXPECT_FALSE(k.kind == P::Vertical && k.x == 0);
    for (auto& k : b.Candidates(2, 6)) EXPECT_NE(k.kind, P::Vertical);
}

TEST(BoardCreator, PlacingLiftsOrShiftsAndUndoRestoresTheBoard) {
    BoardCreator b(4, 5, 7);
    b.SetLetter(0, 0, "A");
    b.SetLetter(1, 0, "B");
    b.SetLetter(2, 0, "C");
    const BoardData before = b.Convert();

    b.Place({"X", "Y"}, {1, 0, P::ShiftRight});
    // B and C moved one column right; the word stands in column 1 from the bottom up.
    EXPECT_EQ(b.LetterAt(0, 0), "A");
    EXPECT_EQ(b.LetterAt(2, 0), "B");
    EXPECT_EQ(b.LetterAt(3, 0), "C");
    // The word may be written in either direction, so both readings pass.
    EXPECT_TRUE((b.LetterAt(1, 0) == "X" && b.LetterAt(1, 1) == "Y") ||
                (b.LetterAt(1, 0) == "Y" && b.LetterAt(1, 1) == "X"));
    EXPECT_TRUE(b.PlacedVertical(1));
    b.UndoFrame();
    EXPECT_EQ(b.Convert(), before);
    EXPECT_FALSE(b.PlacedVertical(1));

    b.Place({"X", "Y"}, {0, 0, P::Vertical});  // A is lifted by two
    EXPECT_EQ(b.LetterAt(0, 2), "A");
    b.Place({"P", "Q"}, {1, 0, P::Horizontal});  // B and C are lifted by one
    EXPECT_EQ(b.LetterAt(1, 1), "B");
    EXPECT_EQ(b.LetterAt(2, 1), "C");
    // Each UndoFrame takes back one Place, the latest first, so two are needed.
    b.UndoFrame();
    b.UndoFrame();
    EXPECT_EQ(b.Convert(), before);
}

TEST(BoardCreator, ConversionDropsEmptyColumnsAndTheEmptyRowsOnTop) {
    BoardCreator b(5, 7, 1);
    for (int x = 1; x <= 3; ++x) b.SetLetter(x, 0, "a");
    for (int y = 1; y <= 4; ++y) b.SetLetter(2, y, "b");
    // Columns 0 and 4 are empty and go, so x = 2 becomes column 1; the tallest column holds 1 + 4
    // = 5 letters, which leaves 5 of the 7 rows.
    BoardData d = b.Convert();
    EXPECT_EQ(d.cols, 3);
    EXPECT_EQ(d.rows, 5);
    EXPECT_EQ(d.board[4][1], "b");
    EXPECT_EQ(d.board[0][0], "a");
    EXPECT_TRUE(d.Blank(4, 0));
}

TEST(BoardCreator, BuiltBoardsHoldEveryLetterClearInSomeOrderAndRepeatWithTheSeed) {
    const std::vector<std::string> words{"خوخ", "عنب", "بطيخ", "برتقال"};
    int rows = 0, cols = 0;
    BoardCreator::PreferredSize(words, rows, cols);
    for (std::uint32_t seed : {1u, 2u, 99u, 12345u}) {
        auto board = BoardCreator::Create(words, rows, cols, seed);
        ASSERT_TRUE(board) << seed;
        // Tiles are counted by letter, not by byte: each of these Arabic letters takes two bytes
        // in UTF-8.
        EXPECT_EQ(board->TileCount(), 3 + 3 + 4 + 6);
        EXPECT_TRUE(test::Solve(*board, words).cleared) << "seed " << seed << "\n" << board->Picture();
        EXPECT_EQ(*board, *BoardCreator::Create(words, rows, cols, seed));
    }
}

}  // namespace
}  // namespace qb::wordstack
