/*
 * Maps game-level values onto keys in CPlayerPrefs, ProtectedPrefs and ArrayPrefs. Per-level and
 * per-sub-world keys are a fixed prefix plus the text from Position, so changing a prefix or that
 * format cuts off values already stored. The unlocked position alone is cached: its getters and
 * setters go through Cached and Store, which share the GameState fields. The other getters ask the
 * store on each call.
 */
#include "progress/Prefs.h"

#include <charconv>
#include <cstdio>

#include "platform/ProtectedPrefs.h"
#include "progress/ArrayPrefs.h"
#include "progress/CPlayerPrefs.h"
#include "progress/GameState.h"

namespace qb {

namespace {
int Cached(int& cache, const char* key) {
    // An absent key yields 0, which is then cached. After that, a write to the key that bypasses
    // Store goes unnoticed until the cache is set back to -1.
    if (cache == -1) cache = CPlayerPrefs::GetInt(key, 0);
    return cache;
}
void Store(int& cache, const char* key, int value) {
    // Store and cache change together, so the next getter returns the new value without reading
    // the store.
    CPlayerPrefs::SetInt(key, value);
    cache = value;
}
}  // namespace

std::string Prefs::Position(int world, int subWorld, int level) {
    // The separators keep positions apart: world 1, sub-world 11 gives "1_11" and world 11,
    // sub-world 1 gives "11_1".
    return std::to_string(world) + "_" + std::to_string(subWorld) + "_" + std::to_string(level);
}

std::string Prefs::Position(int world, int subWorld) { return std::to_string(world) + "_" + std::to_string(subWorld); }

int Prefs::unlockedWorld() { return Cached(GameState::unlockedWorld, "unlocked_world"); }
void Prefs::unlockedWorld(int value) { Store(GameState::unlockedWorld, "unlocked_world", value); }
int Prefs::unlockedSubWorld() { return Cached(GameState::unlockedSubWord, "unlocked_sub_world"); }
void Prefs::unlockedSubWorld(int value) { Store(GameState::unlockedSubWord, "unlocked_sub_world", value); }
int Prefs::unlockedLevel() { return Cached(GameState::unlockedLevel, "unlocked_level"); }
void Prefs::unlockedLevel(int value) { Store(GameState::unlockedLevel, "unlocked_level", value); }

bool Prefs::IsLastLevel() {
    // With 0, 0, 17 unlocked, playing 0, 0, 16 gives false. The getters may read the store here
    // and fill the cache.
    return GameState::currentWorld == unlockedWorld() && GameState::currentSubWorld == unlockedSubWorld() &&
           GameState::currentLevel == unlockedLevel();
}

std::vector<int> Prefs::GetPanWordIndexes(int world, int subWorld, int level) {
    const std::string text = ProtectedPrefs::GetString("pan_word_indexes_v2_" + Position(world, subWorld, level));
    std::vector<int> out;
    std::size_t start = 0;
    // For "2|0|1" the last piece has no bar after it, so bar becomes the text's length and start
    // moves one past it, ending the loop. Empty pieces are skipped: "2||1" gives 2 and 1.
    while (start <= text.size()) {
        std::size_t bar = text.find('|', start);
        if (bar == std::string::npos) bar = text.size();
        if (bar > start) {
            int v = 0;
            // from_chars succeeds on "12x" and stops at the x, so the end pointer has to be
            // compared as well.
            auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + bar, v);
            // A piece that is not a number makes the whole order unusable: the wheel then shuffles anew.
            if (ec != std::errc() || ptr != text.data() + bar) return {};
            out.push_back(v);
        }
        start = bar + 1;
    }
    return out;
}

void Prefs::SetPanWordIndexes(int world, int subWorld, int level, const std::vector<int>& indexes) {
    std::string text;
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        // The bar goes before every index but the first, so 2, 0, 1 becomes "2|0|1", the form
        // GetPanWordIndexes splits.
        if (i) text += '|';
        text += std::to_string(indexes[i]);
    }
    ProtectedPrefs::SetString("pan_word_indexes_v2_" + Position(world, subWorld, level), text);
}

std::vector<std::string> Prefs::GetLevelExtraWords(int world, int subWorld, int level) {
    return ArrayPrefs::GetStringArray("level_extra_words_" + Position(world, subWorld, level));
}
void Prefs::SetLevelExtraWords(int world, int subWorld, int level, const std::vector<std::string>& words) {
    ArrayPrefs::SetStringArray("level_extra_words_" + Position(world, subWorld, level), words);
}
std::vector<std::string> Prefs::GetLevelFindedExtraWords(int world, int subWorld, int level) {
    return ArrayPrefs::GetStringArray("levelfinded_extra_words_" + Position(world, subWorld, level));
}
void Prefs::SetLevelFindedExtraWords(int world, int subWorld, int level, const std::vector<std::string>& words) {
    ArrayPrefs::SetStringArray("levelfinded_extra_words_" + Position(world, subWorld, level), words);
}
std::vector<std::string> Prefs::GetGlobalExtraWords(int world, int subWorld) {
    // The key holds no level, so all levels of a sub-world share this list.
    return ArrayPrefs::GetStringArray("global_extra_words_" + Position(world, subWorld));
}
void Prefs::SetGlobalExtraWords(int world, int subWorld, const std::vector<std::string>& words) {
    ArrayPrefs::SetStringArray("global_extra_words_" + Position(world, subWorld), words);
}

int Prefs::totalExtraAdded() { return CPlayerPrefs::GetInt("total_extra_added", 0); }
void Prefs::totalExtraAdded(int value) { CPlayerPrefs::SetInt("total_extra_added", value); }

std::vector<std::string> Prefs::levelProgress() { return ArrayPrefs::GetStringArray("level_progress"); }
void Prefs::levelProgress(const std::vector<std::string>& progress) {
    ArrayPrefs::SetStringArray("level_progress", progress);
}

void Prefs::AddToNumHint(int world, int subWorld, int level) {
    // Reads the count and writes it back one higher; an absent key counts as 0, so the first hint
    // stores 1.
    ProtectedPrefs::SetInt("numhint_used_" + Position(world, subWorld, level), GetNumHint(world, subWorld, level) + 1);
}

int Prefs::GetNumHint(int world, int subWorld, int level) {
    return ProtectedPrefs::GetInt("numhint_used_" + Position(world, subWorld, level), 0);
}

std::string Prefs::StarsKey(int levelNumber) {
    char buf[48];
    // Pads to at least three digits and never cuts: 7 gives "Level.007.StarsCount", 1234 gives
    // "Level.1234.StarsCount". Callers holding a zero-based index must add one.
    std::snprintf(buf, sizeof buf, "Level.%03d.StarsCount", levelNumber);
    return buf;
}

}  // namespace qb
