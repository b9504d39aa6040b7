/*
 * Searches depth first: it takes a selectable word, removes it from a copy of the board and
 * recurses, and steps back when the rest cannot be cleared.
 */
#pragma once
// Finds an order of finds that empties a board, playing by the board's own rules.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "wordstack/BoardRules.h"

namespace qb::wordstack::test {

struct Solution {
    bool cleared = false;
    std::vector<SelectableWord> finds;  // in playing order, on the board as it then stands
};

// On success path holds the finds in order; on failure it is as it was on entry.
inline bool SolveFrom(const BoardData& board, std::vector<std::string> remaining, std::set<std::string>& dead,
                      std::vector<SelectableWord>& path) {
    if (remaining.empty()) return board.TileCount() == 0;
    // Sorting makes the key independent of the order of earlier finds, so a dead end reached by
    // another route is recognised and not searched again.
    std::sort(remaining.begin(), remaining.end());
    std::string key = board.Picture() + "|";
    for (auto& w : remaining) key += w + ",";
    if (dead.count(key)) return false;
    for (const SelectableWord& s : BoardRules::FindSelectableWords(board, remaining)) {
        BoardData next = board;
        std::vector<GridPos> cells;
        for (int i = 0; i < s.length; ++i) cells.push_back(s.LetterCell(i));
        BoardRules::RemoveWord(next, cells);
        std::vector<std::string> rest = remaining;
        // Takes out a single copy, so a word listed twice must be found twice.
        rest.erase(std::find(rest.begin(), rest.end(), s.word));
        path.push_back(s);
        if (SolveFrom(next, rest, dead, path)) return true;
        path.pop_back();
    }
    dead.insert(key);
    return false;
}

inline Solution Solve(const BoardData& board, const std::vector<std::string>& words) {
    Solution out;
    std::set<std::string> dead;
    out.cleared = SolveFrom(board, words, dead, out.finds);
    return out;
}

}  // namespace qb::wordstack::test
