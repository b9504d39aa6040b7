#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qbs {

// The league runs Monday 00:00 to Monday 00:00 UTC in groups of about 30 players of one tier.
struct LeagueRules {
    static constexpr int kGroupSize = 30;
    static constexpr int kZone = 5;             // top and bottom places that move tier
    static constexpr int kMinForDemotion = 10;  // smaller groups demote nobody
    static constexpr int kTopTier = 4;
    static int64_t Week(int64_t unixSeconds);
    static int64_t SecondsLeft(int64_t unixSeconds);
    // The tier a player starts in from its player level, and the move after a finished week.
    static int FirstTier(int playerLevel);
    static int NextTier(int tier, int64_t rank, int64_t groupSize);
};

// "2026-12-24/13:05:09": the server time as the game reads it (UTC).
std::string TimeText(int64_t unixSeconds);

// What the shipped levels can give, read from the game data folder ("levels", "wordstack").
struct ScoreLimits {
    int levelCount = 0;
    std::vector<int64_t> levelMax;  // per level: letters of every answer and valid word
    int64_t maxLevelScore = 0;
    int64_t maxWordStackScore = 0;
    int64_t MaxTotal() const { return maxLevelScore + maxWordStackScore; }
    // Throws std::runtime_error when no level can be read.
    static ScoreLimits Load(const std::string& assetsDir);
};

// The exam of one day: the same few levels for every player, picked from the shipped levels.
struct DailyExam {
    int64_t number = 0;       // days since 1970-01-01 UTC
    std::string date;         // "2026-12-24"
    std::vector<int> levels;  // 0-based level indices
    int64_t maxScore = 0;
    static constexpr int kLevels = 3;
    static DailyExam ForDay(int64_t unixSeconds, const ScoreLimits& limits, const std::string& assetsDir);
};

}  // namespace qbs
