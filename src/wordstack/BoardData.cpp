/*
 * Keeps a letter grid as UTF-8 strings, one letter per cell, and turns it into JSON and printable
 * text and back from JSON. SplitLetters cuts a word at code point boundaries, and ReverseLetters
 * builds on it so that multi-byte letters survive the reversal. FromJson undoes ToJson and checks
 * every size and cell type, so in a board it accepts the row and column counts agree with the
 * grid.
 */
#include "wordstack/BoardData.h"

#include <nlohmann/json.hpp>

namespace qb::wordstack {

std::vector<std::string> SplitLetters(std::string_view word) {
    std::vector<std::string> out;
    for (size_t i = 0; i < word.size();) {
        size_t n = 1;
        const auto c = static_cast<unsigned char>(word[i]);
        // The lead byte gives the length: 0xD9 is at least 0xC0 but below 0xE0, so the letter
        // takes two bytes. A stray continuation byte passes as a piece of its own.
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        // A word cut off inside a sequence ends in a shorter last piece.
        n = std::min(n, word.size() - i);
        out.emplace_back(word.substr(i, n));
        i += n;
    }
    return out;
}

std::string ReverseLetters(std::string_view word) {
    auto letters = SplitLetters(word);
    std::string out;
    out.reserve(word.size());
    for (auto it = letters.rbegin(); it != letters.rend(); ++it) out += *it;
    return out;
}

int BoardData::TileCount() const {
    int n = 0;
    for (auto& row : board)
        for (auto& l : row)
            if (!l.empty()) ++n;
    return n;
}

nlohmann::json BoardData::ToJson() const {
    nlohmann::json grid = nlohmann::json::array();
    for (auto& row : board) {
        nlohmann::json r = nlohmann::json::array();
        for (auto& l : row) r.push_back(l.empty() ? std::string("-") : l);
        grid.push_back(std::move(r));
    }
    return {{"rows", rows}, {"cols", cols}, {"grid", std::move(grid)}};
}

bool BoardData::FromJson(const nlohmann::json& j, BoardData& out) {
    if (!j.is_object() || !j.contains("rows") || !j.contains("cols") || !j.contains("grid")) return false;
    if (!j["rows"].is_number_integer() || !j["cols"].is_number_integer() || !j["grid"].is_array()) return false;
    BoardData b;
    b.rows = j["rows"].get<int>();
    b.cols = j["cols"].get<int>();
    // Zero is accepted: 0 rows with an empty grid give an empty board.
    if (b.rows < 0 || b.cols < 0 || b.rows > 64 || b.cols > 64) return false;
    if (static_cast<int>(j["grid"].size()) != b.rows) return false;
    for (auto& r : j["grid"]) {
        if (!r.is_array() || static_cast<int>(r.size()) != b.cols) return false;
        std::vector<std::string> row;
        for (auto& cell : r) {
            if (!cell.is_string()) return false;
            std::string l = cell.get<std::string>();
            row.push_back(l == "-" ? std::string() : l);
        }
        b.board.push_back(std::move(row));
    }
    out = std::move(b);
    return true;
}

std::string BoardData::Picture() const {
    std::string s;
    for (int r = rows - 1; r >= 0; --r) {
        for (int c = 0; c < cols; ++c) s += board[r][c].empty() ? std::string(".") : board[r][c];
        s += '\n';
    }
    return s;
}

}  // namespace qb::wordstack
