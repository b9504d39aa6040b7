#pragma once

#include <string>

namespace qb {

// Process-wide record of the level being played and of the cached unlocked position.
// The unlocked fields are owned by Prefs, which fills them from the preference store on first use;
// -1 means "not read yet".
struct GameState {
    static inline int currentWorld = 0;
    static inline int currentSubWorld = 0;
    static inline int currentLevel = 0;
    static inline std::string currentSubWorldName = "Subworld name";
    static inline int unlockedWorld = -1;
    static inline int unlockedSubWord = -1;
    static inline int unlockedLevel = -1;
};

}  // namespace qb
