#pragma once

#include <string>
#include <vector>

namespace qb {

// Game-level preference accessors. Keys that carry a position append the zero-based world,
// sub-world and level joined with "_" to a fixed prefix ("numhint_used_0_0_17").
class Prefs {
public:
    // Highest unlocked position, cached in GameState after the first read.
    static int unlockedWorld();
    static void unlockedWorld(int value);
    static int unlockedSubWorld();
    static void unlockedSubWorld(int value);
    static int unlockedLevel();
    static void unlockedLevel(int value);

    // True when GameState's current world, sub-world and level all equal the unlocked ones.
    static bool IsLastLevel();

    static std::vector<int> GetPanWordIndexes(int world, int subWorld, int level);
    static void SetPanWordIndexes(int world, int subWorld, int level, const std::vector<int>& indexes);

    static std::vector<std::string> GetLevelExtraWords(int world, int subWorld, int level);
    static void SetLevelExtraWords(int world, int subWorld, int level, const std::vector<std::string>& words);
    static std::vector<std::string> GetLevelFindedExtraWords(int world, int subWorld, int level);
    static void SetLevelFindedExtraWords(int world, int subWorld, int level, const std::vector<std::string>& words);
    static std::vector<std::string> GetGlobalExtraWords(int world, int subWorld);
    static void SetGlobalExtraWords(int world, int subWorld, const std::vector<std::string>& words);

    static int totalExtraAdded();
    static void totalExtraAdded(int value);

    static std::vector<std::string> levelProgress();
    static void levelProgress(const std::vector<std::string>& progress);

    static void AddToNumHint(int world, int subWorld, int level);
    static int GetNumHint(int world, int subWorld, int level);

    // "Level.{0:000}.StarsCount" of a one-based level number (plain store).
    static std::string StarsKey(int levelNumber);

    static std::string Position(int world, int subWorld, int level);
    static std::string Position(int world, int subWorld);
};

}  // namespace qb
