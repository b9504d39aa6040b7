/*
 * Enables the switched-off buttons whose level is unlocked in the game data, passing over dead
 * handles.
 */
#include "navigation/LevelsMapActivator.h"

#include "navigation/MapLevel.h"

namespace qb {

void LevelsMapActivator::ActiveMapLevels() {
    for (auto& h : levels)
        if (MapLevel* l = h.get(); l && !l->enabled() && !MapLevel::LockedInData(l->Number)) l->SetEnabled(true);
}

}  // namespace qb
