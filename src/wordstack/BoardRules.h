#pragma once
#include <map>
#include <string>
#include <vector>

#include "wordstack/BoardData.h"

namespace qb::wordstack {

struct GridPos {
    int row = 0, col = 0;
    bool operator==(const GridPos&) const = default;
};

// An occurrence of a level word not yet found, as a straight run on the current board.
struct SelectableWord {
    std::string word;
    int startRow = 0, startCol = 0;
    bool isVertical = false;
    bool isReversed = false;
    int length = 0;
    // The cell holding letter i of the word.
    GridPos LetterCell(int i) const;
};

// What removing a found word did to the board: tiles that fell (in the order they moved) and
// whole columns that slid sideways to close a gap at the bottom.
struct Removal {
    struct Move {
        GridPos from, to;
    };
    std::vector<Move> falls;
    std::vector<std::pair<int, int>> columnMoves;  // (from column, to column), in the order made
    bool touchedBottom = false;
};

// The board's rules, free of drawing: selection, removal, the words still on the board and the
// choice of the next hint.
namespace BoardRules {

// The end of a drag: the nearest cell when it shares the start's row or column; otherwise
// snapped to the start's column (larger row distance) or row.
GridPos SnapEnd(GridPos start, GridPos nearest);
// The cells from start toward end along their row or column, stopping before the first blank.
std::vector<GridPos> SelectionCells(const BoardData& board, GridPos start, GridPos end);
std::string WordAt(const BoardData& board, const std::vector<GridPos>& cells);

// Blanks the cells, lets the tiles above fall by the word's height and, when the word touched
// the bottom row and left a gap between filled columns, closes the columns up toward the side
// with more empty columns.
Removal RemoveWord(BoardData& board, const std::vector<GridPos>& cells);
// Only the column close-up of RemoveWord.
std::vector<std::pair<int, int>> CloseColumns(BoardData& board);

// Every straight run (along a row or a column, from any cell) that spells a remaining word
// forward or backward.
std::vector<SelectableWord> FindSelectableWords(const BoardData& board, const std::vector<std::string>& remaining);

// The next hint: each word's next letter index is its count + 1, or 0 without one; the word with
// the smallest index still inside it wins (the first on ties). -1 when none qualifies.
int ChooseHint(const std::vector<SelectableWord>& words, const std::map<std::string, int>& counts, int* letterIndex);

}  // namespace BoardRules
}  // namespace qb::wordstack
