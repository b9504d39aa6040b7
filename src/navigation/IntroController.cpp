/*
 * Takes the player on from the intro by loading scene 1.
 */
#include "navigation/IntroController.h"

#include "ui/CUtils.h"

namespace qb {

void IntroController::GoToMapLevel() { CUtils::LoadScene(1, true); }

}  // namespace qb
