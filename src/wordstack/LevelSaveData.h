#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "wordstack/BoardData.h"

namespace qb::wordstack {

// What the player did in one level: the words found, the hints shown and the board as it stands.
struct LevelSaveData {
    std::vector<std::string> foundLevelWords;  // a set, in the order found
    std::vector<std::string> foundExtraWords;
    std::map<std::string, int> letterHints;
    std::map<std::string, int> tileHints;
    std::optional<BoardData> boardData;

    bool HasFound(const std::string& w) const;
    bool HasFoundExtra(const std::string& w) const;
};

// The mode's progress: its member "game_manager" of the stored record.
struct WordStackProgress {
    int LastCompletedLevel = 0;
    int NumExtraWordLettersFound = 0;  // extra words since the last reward
    int NumCoins = 0;                  // the mode's own coins (colour themes)
    std::map<std::string, int> HintAmounts;
    std::map<int, LevelSaveData> levelSaveDatas;

    nlohmann::json ToJson() const;
    // False when the member is missing or not an object (no saved state); items that are not
    // well formed are skipped.
    bool FromJson(const nlohmann::json& member);
};

// Splits a "," list (empty pieces dropped).
std::vector<std::string> SplitCommaList(const std::string& text);

}  // namespace qb::wordstack
