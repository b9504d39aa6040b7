#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qb::wordstack {

// One level of the mode: its file and, once read, its hint and its words (shortest first).
struct LevelData {
    std::string levelFile;
    int levelNumber = 0;  // 1-based over all packs
    bool isLevelFileLoaded = false;
    std::string hint;
    std::vector<std::string> words;
    int numLettersInLevel = -1;
    int maxWordLength = -1;
    // Why the file cannot be played (shown to the player); empty when it can.
    std::string error;

    // Reads the level's text: line 1 the hint, every further non-empty line a word; repeated
    // words are dropped with a warning; the words are then ordered by length.
    void Parse(std::string_view text);
    // Reads the file once (from the assets folder); a file that cannot be played gets `error`.
    void Load(const std::filesystem::path& assetsDir);
    bool Playable() const { return isLevelFileLoaded && error.empty(); }
};

// A pack of levels, numbered consecutively over all packs.
struct PackInfo {
    std::string displayName;
    std::vector<std::string> levelFiles;
    int FromLevelNumber = 0;
    int ToLevelNumber = 0;
    std::vector<LevelData> LevelDatas;
};

namespace LevelFiles {
// Longest word a board line can hold, and the largest level file read.
inline constexpr int kMaxWordLetters = 10;
inline constexpr std::size_t kMaxFileBytes = 64 * 1024;
// Whether the board can hold this letter (the Arabic letters, hamza forms included).
bool BoardLetter(std::string_view letter);
// Gives every pack its level numbers (the first pack from 1) and one LevelData per file.
void NumberPacks(std::vector<PackInfo>& packs);
// The packs of a pack list text (a JSON array of {"displayName", "levelFiles"}); empty when broken.
std::vector<PackInfo> ParsePackList(std::string_view text, std::string* why = nullptr);
}  // namespace LevelFiles

}  // namespace qb::wordstack
