/*
 * Forwards the animation's end to TreasureController's Burst, doing nothing when no controller is
 * registered.
 */
#include "rewards/Treasure.h"

#include "rewards/TreasureController.h"

namespace qb {

void Treasure::EndTreasureAnimation() {
    if (TreasureController* t = TreasureController::instance.get()) t->Burst();
}

}  // namespace qb
