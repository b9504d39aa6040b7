#include <gtest/gtest.h>

#include "wordstack/BoardRules.h"

namespace qb::wordstack {
namespace {

// Rows are given top first; "." is a blank.
BoardData Board(std::vector<std::string> topFirst) {
    BoardData b;
    b.rows = static_cast<int>(topFirst.size());
    b.cols = static_cast<int>(topFirst[0].size());
    for (int r = b.rows - 1; r >= 0; --r) {
        std::vector<std::string> row;
        for (char c : topFirst[r]) row.push_back(c == '.' ? std::string() : std::string(1, c));
        b.board.push_back(row);
    }
    return b;
}

TEST(BoardRules, DragSnapsToTheStartsRowOrColumnAndStopsAtABlank) {
    EXPECT_EQ(BoardRules::SnapEnd({0, 0}, {3, 1}), (GridPos{3, 0}));  // more rows than columns: the column
    EXPECT_EQ(BoardRules::SnapEnd({0, 0}, {1, 3}), (GridPos{0, 3}));
    EXPECT_EQ(BoardRules::SnapEnd({0, 0}, {2, 2}), (GridPos{0, 2}));  // a tie keeps the row
    BoardData b = Board({"a...", "bc.d"});
    auto cells = BoardRules::SelectionCells(b, {0, 0}, {0, 3});
    EXPECT_EQ(cells, (std::vector<GridPos>{{0, 0}, {0, 1}}));
    EXPECT_EQ(BoardRules::WordAt(b, BoardRules::SelectionCells(b, {0, 0}, {1, 0})), "ba");
    EXPECT_EQ(BoardRules::WordAt(b, BoardRules::SelectionCells(b, {0, 1}, {0, 0})), "cb");
}

TEST(BoardRules, FoundVerticalWordLetsTheColumnFallAndEmptiedColumnsClose) {
    BoardData b = Board({"x..", "y..", "ab.", "cde", "fgh"});
    // The middle column's three bottom letters.
    auto r = BoardRules::RemoveWord(b, {{0, 1}, {1, 1}, {2, 1}});
    EXPECT_TRUE(r.falls.empty());
    EXPECT_TRUE(r.touchedBottom);
    // Column 1 is empty now, between two filled ones with no empty column outside either: the
    // right one closes leftward.
    EXPECT_EQ(r.columnMoves, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(b.Picture(), "x..\ny..\na..\nce.\nfh.\n");

    BoardData t = Board({"k.", "m.", "a.", "b.", "cz"});
    auto fall = BoardRules::RemoveWord(t, {{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(fall.falls.size(), 2u);  // k and m fall by three
    EXPECT_EQ(t.Picture(), "..\n..\n..\nk.\nmz\n");
}

TEST(BoardRules, ColumnsCloseTowardTheSideWithMoreEmptyColumns) {
    struct Case {
        std::string bottom, closed;
    };
    for (const Case& c : {Case{"ab.c...", ".abc..."}, Case{".ab.cd.", ".abcd.."}, Case{"abc....", "abc...."}}) {
        BoardData b = Board({c.bottom});
        BoardRules::CloseColumns(b);
        EXPECT_EQ(b.Picture(), c.closed + "\n") << c.bottom;
    }
}

TEST(BoardRules, WordsAreFoundForwardAndBackwardAlongRowsAndColumns) {
    BoardData b = Board({"t..", "a..", "cat", "tac"});
    auto found = BoardRules::FindSelectableWords(b, {"cat", "act"});
    auto has = [&](const std::string& w, int r, int c, bool v, bool rev) {
        return std::any_of(found.begin(), found.end(), [&](const SelectableWord& s) {
            return s.word == w && s.startRow == r && s.startCol == c && s.isVertical == v && s.isReversed == rev;
        });
    };
    EXPECT_TRUE(has("cat", 1, 0, false, false));
    EXPECT_TRUE(has("cat", 0, 0, false, true));  // "tac" read from its last letter
    EXPECT_TRUE(has("cat", 1, 0, true, false));  // c a t upward in column 0
    EXPECT_TRUE(has("act", 0, 0, true, true));   // t c a upward is "act" read downward
    SelectableWord back{"cat", 0, 0, false, true, 3};
    EXPECT_EQ(back.LetterCell(0), (GridPos{0, 2}));
}

TEST(BoardRules, HintPicksTheWordWithTheFewestHintsAndTheFirstOnTies) {
    std::vector<SelectableWord> w{{"abc", 0, 0, false, false, 3}, {"de", 1, 0, false, false, 2}};
    int index = -1;
    EXPECT_EQ(BoardRules::ChooseHint(w, {}, &index), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(BoardRules::ChooseHint(w, {{"abc", 0}}, &index), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(BoardRules::ChooseHint(w, {{"abc", 0}, {"de", 0}}, &index), 0);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(BoardRules::ChooseHint(w, {{"abc", 2}, {"de", 1}}, &index), -1);  // every letter shown
}

}  // namespace
}  // namespace qb::wordstack
