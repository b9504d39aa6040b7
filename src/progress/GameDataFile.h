#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "progress/GameData.h"

namespace qb {

// The save file's byte encoding. All numbers little-endian:
//   "QBSV" | u16 format version (1) | u16 flags (0) | u32 payload length | payload | SHA-256 of all before
// Payload, in GameData's field order: u8 isGameStartedFirstTime, i32 levelsNumber, i32 coins,
// i32 currentLevel, f32 playerIncurrentLevelScore, u32 n + n f32 levelScore, u32 n + n u8 levelLock,
// i32 allowedVideoRewardNum, i32 findedNormalWordsNum, i32 findedExtraWordsNum,
// i32 curExtraWordProgress, i32 lastLevelCompletedNumber, i64 lastClaimDailyRewardServerTime,
// u8 hasLevelUpReward, u32 n + n bytes curAppVersion, then u32 n + n bytes of the coin seal.
// Version 2 adds i64 save generation (the counter of saves, also kept with the backup, which
// tells which of the two is newer after a crash between them) and u32 n + n u8 stars per level.
// Version 3 adds u32 n + n bytes: the preference rows (PreferenceDatabase::SealRows) as of this
// save, so that a lost preference database takes none of the progress with it.
// Versions 1 and 2 still read (generation 0, no stars; no rows). A file whose checksum, lengths or version
// do not match is rejected whole.
class GameDataFile {
public:
    static constexpr const char* kFileName = "/jsadhjfsdf.dat";
    static constexpr const char* kUnreadableSuffix = ".unreadable";
    static constexpr std::uint16_t kFormatVersion = 3;
    // A level table longer than this is not a save this game wrote.
    static constexpr std::uint32_t kMaxLevels = 100000;

    struct Record {
        GameData data;
        std::string coinSeal;
        std::int64_t generation = 0;
        std::vector<std::uint8_t> stars;         // per level, 0 to 3
        std::string storedRows;                  // sealed preference rows; empty before version 3
        std::uint16_t version = kFormatVersion;  // the version it was read in
    };

    // The data folder's text with the file name (and its leading "/") appended.
    static std::filesystem::path PathIn(const std::filesystem::path& dataDir);

    static std::vector<std::uint8_t> Encode(const Record& record);
    static std::vector<std::uint8_t> Encode(const GameData& data, const std::string& coinSeal);
    static std::optional<Record> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace qb
