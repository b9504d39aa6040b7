/*
 * Holds the preference key LevelController reads, spelled in one place.
 */
#pragma once

namespace qb {

struct PrefKeys {
    static constexpr const char* CURRENT_LEVEL = "current_level";
};

}  // namespace qb
