/*
 * Works out what a drag selects, what the board looks like after a word is taken out, and which
 * remaining words can still be selected. A drag goes through SelectionCells and WordAt to become a
 * string; RemoveWord then changes the board in place and reports the moves in order, so that they
 * can be replayed. FindSelectableWords searches the resulting board, and ChooseHint picks from its
 * list. The functions share no state beyond their arguments.
 */
#include "wordstack/BoardRules.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace qb::wordstack {

// A reversed run still starts at its lowest row or column, so the index is mirrored: with length
// 4, letter 0 sits at offset 3 from the start.
GridPos SelectableWord::LetterCell(int i) const {
    const int k = isReversed ? length - 1 - i : i;
    return isVertical ? GridPos{startRow + k, startCol} : GridPos{startRow, startCol + k};
}

namespace BoardRules {

// From (0,0), a nearest cell of (3,1) snaps to (3,0), while the tie (2,2) snaps along the row to
// (0,2).
GridPos SnapEnd(GridPos start, GridPos nearest) {
    if (nearest.row == start.row || nearest.col == start.col) return nearest;
    if (std::abs(nearest.row - start.row) > std::abs(nearest.col - start.col)) return {nearest.row, start.col};
    return {start.row, nearest.col};
}

std::vector<GridPos> SelectionCells(const BoardData& board, GridPos start, GridPos end) {
    std::vector<GridPos> out;
    if (!board.Inside(start.row, start.col)) return out;
    end = SnapEnd(start, end);
    // Each step is -1, 0 or 1, and after snapping at most one of them is nonzero. When start
    // equals end both are 0, and the loop stops after its first cell.
    const int dr = (end.row > start.row) - (end.row < start.row);
    const int dc = (end.col > start.col) - (end.col < start.col);
    GridPos p = start;
    while (board.Inside(p.row, p.col) && !board.Blank(p.row, p.col)) {
        out.push_back(p);
        if (p == end) break;
        p = {p.row + dr, p.col + dc};
    }
    return out;
}

std::string WordAt(const BoardData& board, const std::vector<GridPos>& cells) {
    std::string w;
    for (auto& c : cells)
        if (board.Inside(c.row, c.col)) w += board.board[c.row][c.col];
    return w;
}

std::vector<std::pair<int, int>> CloseColumns(BoardData& board) {
    std::vector<std::pair<int, int>> moves;
    if (board.rows == 0) return moves;
    int first = -1, last = -1;
    // The bottom row alone decides whether a column counts as filled, since tiles rest on it.
    for (int c = 0; c < board.cols; ++c)
        if (!board.Blank(0, c)) {
            if (first < 0) first = c;
            last = c;
        }
    if (first < 0) return moves;
    bool gap = false;
    for (int c = first; c <= last; ++c) gap = gap || board.Blank(0, c);
    if (!gap) return moves;
    const int left = first, right = board.cols - 1 - last;
    // Copies from the bottom up to the first blank and clears the source, so the target column
    // must already be empty.
    auto moveColumn = [&](int from, int to) {
        for (int r = 0; r < board.rows && !board.Blank(r, from); ++r) {
            board.board[r][to] = board.board[r][from];
            board.board[r][from].clear();
        }
        moves.emplace_back(from, to);
    };
    int count = 0;
    // The walk begins at the side the columns move toward, so each target is vacated before it is
    // filled. With columns 1, 2 and 4 filled out of 7, left is 1 and right is 2: column 4 stays, 2
    // moves to 3, then 1 moves to 2. On a tie the columns close to the left.
    if (right > left) {
        for (int c = last; c >= first; --c) {
            if (board.Blank(0, c))
                ++count;
            else if (count > 0)
                moveColumn(c, c + count);
        }
    } else {
        for (int c = first; c <= last; ++c) {
            if (board.Blank(0, c))
                ++count;
            else if (count > 0)
                moveColumn(c, c - count);
        }
    }
    return moves;
}

Removal RemoveWord(BoardData& board, const std::vector<GridPos>& cells) {
    Removal out;
    if (cells.empty()) return out;
    int minRow = board.rows, maxRow = -1, minCol = board.cols, maxCol = -1;
    for (auto& c : cells) {
        if (!board.Inside(c.row, c.col)) continue;
        board.board[c.row][c.col].clear();
        minRow = std::min(minRow, c.row);
        maxRow = std::max(maxRow, c.row);
        minCol = std::min(minCol, c.col);
        maxCol = std::max(maxCol, c.col);
    }
    if (maxRow < 0) return out;
    // A vertical word in rows 1 to 3 has height 3, so the tile in row 4 falls to row 1; a
    // horizontal word has height 1.
    const int height = maxRow - minRow + 1;
    // Going upward, each tile lands in a cell already emptied. The stack above the word ends at
    // the first blank.
    for (int c = minCol; c <= maxCol; ++c)
        for (int r = maxRow + 1; r < board.rows && !board.Blank(r, c); ++r) {
            board.board[r - height][c] = board.board[r][c];
            board.board[r][c].clear();
            out.falls.push_back({{r, c}, {r - height, c}});
        }
    out.touchedBottom = minRow == 0;
    // This must follow the falls: a column whose bottom cell was refilled from above is no gap.
    if (out.touchedBottom) out.columnMoves = CloseColumns(board);
    return out;
}

std::vector<SelectableWord> FindSelectableWords(const BoardData& board, const std::vector<std::string>& remaining) {
    // Remaining words by first letter (forward) and by last letter (backward).
    std::unordered_map<std::string, std::vector<std::pair<std::vector<std::string>, const std::string*>>> byFirst,
        byLast;
    // The maps point into `remaining`, which outlives them; each result gets its own copy of the
    // word.
    for (auto& w : remaining) {
        auto letters = SplitLetters(w);
        if (letters.empty()) continue;
        byFirst[letters.front()].push_back({letters, &w});
        byLast[letters.back()].push_back({letters, &w});
    }
    std::vector<SelectableWord> out;
    // Runs go only toward higher rows or columns. A word lying the other way is matched by
    // comparing its letters from last to first.
    auto runMatches = [&](int r, int c, bool vertical, const std::vector<std::string>& letters, bool reversed) {
        const int n = static_cast<int>(letters.size());
        for (int i = 0; i < n; ++i) {
            const int rr = vertical ? r + i : r, cc = vertical ? c : c + i;
            if (!board.Inside(rr, cc) || board.Blank(rr, cc)) return false;
            if (board.board[rr][cc] != letters[reversed ? n - 1 - i : i]) return false;
        }
        return true;
    };
    for (int r = 0; r < board.rows; ++r)
        for (int c = 0; c < board.cols; ++c) {
            if (board.Blank(r, c)) continue;
            const std::string& here = board.board[r][c];
            for (bool vertical : {false, true}) {
                if (auto it = byFirst.find(here); it != byFirst.end())
                    for (auto& [letters, word] : it->second)
                        if (runMatches(r, c, vertical, letters, false))
                            out.push_back({*word, r, c, vertical, false, static_cast<int>(letters.size())});
                // A one-letter word reads the same both ways and was already reported by the
                // forward search.
                if (auto it = byLast.find(here); it != byLast.end())
                    for (auto& [letters, word] : it->second)
                        if (letters.size() > 1 && runMatches(r, c, vertical, letters, true))
                            out.push_back({*word, r, c, vertical, true, static_cast<int>(letters.size())});
            }
        }
    return out;
}

// The counts hold the index of the last letter shown. With a count of 1 for one word and none for
// another, the next indices are 2 and 0, so the second word wins.
int ChooseHint(const std::vector<SelectableWord>& words, const std::map<std::string, int>& counts, int* letterIndex) {
    int best = -1, bestIndex = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        auto it = counts.find(words[i].word);
        const int next = it == counts.end() ? 0 : it->second + 1;
        // All letters of this word have been shown.
        if (next >= words[i].length) continue;
        if (best < 0 || next < bestIndex) {
            best = static_cast<int>(i);
            bestIndex = next;
        }
    }
    if (best >= 0 && letterIndex) *letterIndex = bestIndex;
    return best;
}

}  // namespace BoardRules
}  // namespace qb::wordstack
