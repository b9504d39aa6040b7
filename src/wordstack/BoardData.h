#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace qb::wordstack {

// The letters of a word, one code point each.
std::vector<std::string> SplitLetters(std::string_view word);
// The word read backward, letter by letter.
std::string ReverseLetters(std::string_view word);

// A board of letter tiles: `board[row][col]`, row 0 at the bottom (tiles fall toward it); an
// empty letter is a blank cell.
struct BoardData {
    int rows = 0;
    int cols = 0;
    std::vector<std::vector<std::string>> board;

    bool Blank(int row, int col) const { return board[row][col].empty(); }
    bool Inside(int row, int col) const { return row >= 0 && col >= 0 && row < rows && col < cols; }
    int TileCount() const;
    bool operator==(const BoardData&) const = default;

    // {"rows", "cols", "grid": rows of one-letter items, "-" for a blank}.
    nlohmann::json ToJson() const;
    // False (and `out` untouched) when the object is not a well-formed board.
    static bool FromJson(const nlohmann::json& j, BoardData& out);
    // Rows top first, "." for a blank: handy in logs and tests.
    std::string Picture() const;
};

}  // namespace qb::wordstack
