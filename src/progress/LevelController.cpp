/*
 * Looks up the stored level number on every call, without caching it.
 */
#include "progress/LevelController.h"

#include "progress/CPlayerPrefs.h"
#include "progress/PrefKeys.h"

namespace qb {

int LevelController::GetCurrentLevel() { return CPlayerPrefs::GetInt(PrefKeys::CURRENT_LEVEL, 1); }

}  // namespace qb
