/*
 * Calls Fill before listing the copies, then lets Pick choose among them.
 */
#include "navigation/FlyStarPooler.h"

namespace qb {

GameObject* FlyStarPooler::GetPooledObject() {
    Fill();
    const std::vector<GameObject*> alive = Copies(false);
    return alive.empty() ? Grow() : Pick(alive);
}

}  // namespace qb
