#pragma once
#include <optional>
#include <string>

#include "game/GameLevel.h"

namespace qb::Tavimo {

// Finds level records by world, sub-world and level ("World_0/SubWorld_0/Level_12" under the
// game data's "levels" folder).
class Utils {
public:
    static std::string ResourcePath(int world, int subWorld, int level);
    // The record, or nothing when none is stored there or it cannot be read (the reason is in
    // LastError() and the log).
    static std::optional<GameLevel> Load(int world, int subWorld, int level);
    // Parses a record's JSON text.
    static std::optional<GameLevel> Parse(const std::string& json, std::string* error);
    // Levels of a sub-world; throws std::out_of_range outside the table.
    static int GetNumLevels(int world, int subWorld);
    static const std::string& LastError();
};

}  // namespace qb::Tavimo
