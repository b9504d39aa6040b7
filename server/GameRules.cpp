/*
 * Turns clock times, player levels and the shipped level files into the figures the server judges
 * by: league weeks and tier moves, score ceilings and the exam of a day. ScoreLimits::Load has to
 * run first, since DailyExam::ForDay draws from its levelCount and levelMax. No state is kept
 * between calls, so processes that read the same level files pick the same exam for a day.
 */
#include "GameRules.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace qbs {

namespace {
constexpr int64_t kDay = 86400;
constexpr int64_t kWeek = 7 * kDay;
constexpr int64_t kMondayOffset = 4 * kDay;  // 1970-01-05 was the first Monday

// Rounds down for negative a too, where plain / rounds towards zero: FloorDiv(-1, 7) is 0 - 1 =
// -1. Without it, times just before the first Monday would fall into week 0 as well.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Skips UTF-8 continuation bytes, so a two-byte letter counts once.
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Empty pieces are dropped: "a||b|" gives a and b.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : list) {
        if (c == '|') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A SplitMix64 step; the unsigned arithmetic is meant to wrap.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

std::string Date(int64_t t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return buf;
}

// A word-stack level gives at most this much beyond the letters of its own words (extra words).
constexpr int64_t kWordStackExtraPerLevel = 200;
}  // namespace

int64_t LeagueRules::Week(int64_t t) { return FloorDiv(t - kMondayOffset, kWeek); }
// At t = 0 the week is -1, so this gives 0 * kWeek + 345600 - 0, the four days to the first
// Monday.
int64_t LeagueRules::SecondsLeft(int64_t t) { return (Week(t) + 1) * kWeek + kMondayOffset - t; }
int LeagueRules::FirstTier(int playerLevel) { return std::clamp(playerLevel / 10, 0, kTopTier); }

int LeagueRules::NextTier(int tier, int64_t rank, int64_t groupSize) {
    if (rank >= 1 && rank <= kZone) return std::min(tier + 1, kTopTier);
    // In a group of 12, ranks 8 to 12 go down; the size minimum keeps this zone clear of the top
    // five. Rank 0, which callers pass for a player not found in the group, meets neither test and
    // keeps the tier.
    if (groupSize >= kMinForDemotion && rank > groupSize - kZone) return std::max(tier - 1, 0);
    return tier;
}

std::string TimeText(int64_t t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d/%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

ScoreLimits ScoreLimits::Load(const std::string& assetsDir) {
    namespace fs = std::filesystem;
    ScoreLimits lim;
    fs::path dir = fs::path(assetsDir) / "levels" / "World_0" / "SubWorld_0";
    for (int i = 0;; ++i) {
        fs::path p = dir / ("Level_" + std::to_string(i) + ".json");
        // Levels must be numbered from 0 without gaps: the first missing file ends the list.
        if (!fs::exists(p)) break;
        auto j = nlohmann::json::parse(ReadFile(p), nullptr, false);
        // A file that does not parse still gets an entry of 0, so that indices in levelMax go on
        // matching the file numbers.
        int64_t m = 0;
        if (j.is_object()) {
            // The set counts a word found in both lists once: answers "cat|dog" and validWords
            // "dog|sun" give 9.
            std::set<std::string> words;
            for (const char* key : {"answers", "validWords"})
                if (j.contains(key) && j[key].is_string())
                    for (auto& w : Split(j[key].get<std::string>())) words.insert(w);
            for (auto& w : words) m += static_cast<int64_t>(CodePoints(w));
        }
        lim.levelMax.push_back(m);
        lim.maxLevelScore += m;
    }
    lim.levelCount = static_cast<int>(lim.levelMax.size());
    if (lim.levelCount == 0) throw std::runtime_error("no levels under " + dir.string());
    fs::path packs = fs::path(assetsDir) / "wordstack" / "packs.json";
    if (fs::exists(packs)) {
        auto j = nlohmann::json::parse(ReadFile(packs), nullptr, false);
        if (j.is_array())
            for (auto& pack : j)
                if (pack.is_object() && pack.contains("levelFiles") && pack["levelFiles"].is_array())
                    for (auto& f : pack["levelFiles"]) {
                        if (!f.is_string()) continue;
                        std::string text = ReadFile(fs::path(assetsDir) / f.get<std::string>());
                        // The whole text of the file is counted, not just its words, which makes
                        // this a ceiling rather than an exact score.
                        lim.maxWordStackScore += static_cast<int64_t>(CodePoints(text)) + kWordStackExtraPerLevel;
                    }
    }
    return lim;
}

DailyExam DailyExam::ForDay(int64_t t, const ScoreLimits& limits, const std::string&) {
    DailyExam e;
    e.number = FloorDiv(t, kDay);
    e.date = Date(t);
    uint64_t seed = static_cast<uint64_t>(e.number) * 0x51ED2701ULL;
    int n = limits.levelCount;
    // With fewer than kLevels levels, min stops the loop at n, as no further distinct level
    // exists; with n = 0 the body is not entered, so the modulo cannot divide by zero. A level
    // drawn twice is skipped and the seed mixed again.
    while (static_cast<int>(e.levels.size()) < std::min(kLevels, n)) {
        seed = Mix(seed);
        int lv = static_cast<int>(seed % static_cast<uint64_t>(n));
        if (std::find(e.levels.begin(), e.levels.end(), lv) == e.levels.end()) e.levels.push_back(lv);
    }
    std::sort(e.levels.begin(), e.levels.end());
    for (int lv : e.levels) e.maxScore += limits.levelMax[static_cast<size_t>(lv)];
    return e;
}

}  // namespace qbs
