#pragma once
#include <optional>
#include <string>

#include "game/GameLevel.h"
#include "game/WordBlocklist.h"

namespace qb::Tavimo {

// Finds level records by world, sub-world and level ("World_0/SubWorld_0/Level_12" under the
// game data's "levels" folder).
class Utils {
public:
    static std::string ResourcePath(int world, int subWorld, int level);
    // The record, or nothing when none is stored there or it cannot be read (the reason is in
    // LastError() and the log). Refused words (Blocklist()) are taken out of its valid words
    // and answers, with the answers' meanings.
    static std::optional<GameLevel> Load(int world, int subWorld, int level);
    // Parses a record's JSON text.
    static std::optional<GameLevel> Parse(const std::string& json, std::string* error);
    // Levels of a sub-world; throws std::out_of_range outside the table.
    static int GetNumLevels(int world, int subWorld);
    // Why the last Load failed, for the log (English), and the same for the player (Arabic).
    static const std::string& LastError();
    static const std::string& LastErrorMessage();
    // The game's list of refused words ("content/blocklist.txt" of the game data); empty when
    // the game data has none.
    static const WordBlocklist& Blocklist();
    // Takes refused words out of a record; false when no answer is left.
    static bool RemoveBlocked(GameLevel& level, const WordBlocklist& blocklist);
};

}  // namespace qb::Tavimo
