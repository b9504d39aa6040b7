/*
 * Converts the mode's progress to and from its JSON record. ToJson stores word lists as
 * comma-joined text and maps as arrays of key/value objects; FromJson undoes both with
 * SplitCommaList and ReadPairs. The read helpers check types before they convert, so a damaged
 * item costs its own value or entry and not the whole record.
 */
#include "wordstack/LevelSaveData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace qb::wordstack {

using nlohmann::json;

namespace {
// SplitCommaList is the reverse, so a word must not contain a comma: it would come back as two
// words.
std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (auto& w : words) {
        if (!out.empty()) out += ',';
        out += w;
    }
    return out;
}
json Pairs(const std::map<std::string, int>& m) {
    json a = json::array();
    for (auto& [k, v] : m) a.push_back({{"key", k}, {"value", v}});
    return a;
}
// Entries without a string key and an integer value are skipped; for a repeated key the last value
// stays.
std::map<std::string, int> ReadPairs(const json& j) {
    std::map<std::string, int> m;
    if (!j.is_array()) return m;
    for (auto& e : j)
        if (e.is_object() && e.contains("key") && e["key"].is_string() && e.contains("value") &&
            e["value"].is_number_integer())
            m[e["key"].get<std::string>()] = e["value"].get<int>();
    return m;
}
// A number stored as 3.0 is not an integer to the JSON library and gives the fallback.
int ReadInt(const json& j, const char* key, int fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : fallback;
}
std::string ReadString(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::vector<std::string> SplitCommaList(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    // For "a,,b" the pieces are "a", an empty one that is dropped, and "b". The last piece sets
    // end to the size, so start moves one past it and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

bool LevelSaveData::HasFound(const std::string& w) const {
    return std::find(foundLevelWords.begin(), foundLevelWords.end(), w) != foundLevelWords.end();
}
bool LevelSaveData::HasFoundExtra(const std::string& w) const {
    return std::find(foundExtraWords.begin(), foundExtraWords.end(), w) != foundExtraWords.end();
}

json WordStackProgress::ToJson() const {
    json levels = json::array();
    for (auto& [n, d] : levelSaveDatas) {
        json e = {{"level_number", n},
                  {"found_words", Join(d.foundLevelWords)},
                  {"found_extra_words", Join(d.foundExtraWords)},
                  {"letter_hints", Pairs(d.letterHints)},
                  {"tile_hints", Pairs(d.tileHints)}};
        // Left out when there is no board, so reading the entry back leaves boardData empty again.
        if (d.boardData) e["board_data"] = d.boardData->ToJson();
        levels.push_back(std::move(e));
    }
    return {{"last_level_completed", LastCompletedLevel},
            {"num_coins", NumCoins},
            {"extra_letters", NumExtraWordLettersFound},
            {"hint_amounts", Pairs(HintAmounts)},
            {"level_save_data", std::move(levels)}};
}

bool WordStackProgress::FromJson(const json& m) {
    // The null that SaveManager::LoadSave returns for an absent member ends here, before any field
    // is changed.
    if (!m.is_object()) return false;
    LastCompletedLevel = std::max(0, ReadInt(m, "last_level_completed", 0));
    NumCoins = std::max(0, ReadInt(m, "num_coins", 0));
    NumExtraWordLettersFound = std::max(0, ReadInt(m, "extra_letters", 0));
    if (m.contains("hint_amounts")) {
        // Stored amounts are laid over those already in the map, so a hint missing from the record
        // keeps its present amount. The level entries below are replaced as a whole instead.
        for (auto& [k, v] : ReadPairs(m["hint_amounts"])) HintAmounts[k] = v;
    }
    levelSaveDatas.clear();
    if (auto it = m.find("level_save_data"); it != m.end() && it->is_array()) {
        for (auto& e : *it) {
            if (!e.is_object()) continue;
            const int n = ReadInt(e, "level_number", 0);
            // Level numbers start at 1; a missing or mistyped number reads as 0 and drops the
            // entry.
            if (n <= 0) continue;
            LevelSaveData d;
            d.foundLevelWords = SplitCommaList(ReadString(e, "found_words"));
            d.foundExtraWords = SplitCommaList(ReadString(e, "found_extra_words"));
            if (e.contains("letter_hints")) d.letterHints = ReadPairs(e["letter_hints"]);
            if (e.contains("tile_hints")) d.tileHints = ReadPairs(e["tile_hints"]);
            if (e.contains("board_data")) {
                BoardData b;
                // A board that cannot be read or has no tiles is left out, while the level's found
                // words and hints are kept.
                if (BoardData::FromJson(e["board_data"], b) && b.TileCount() > 0) d.boardData = std::move(b);
            }
            levelSaveDatas[n] = std::move(d);
        }
    }
    return true;
}

}  // namespace qb::wordstack
