/*
 * Fills an unfilled pool, then returns a picked copy, or a grown one if none is free.
 */
#include "navigation/RubyFlyPooler.h"

namespace qb {

GameObject* RubyFlyPooler::GetPooledObject() {
    if (!filled()) Fill();
    notActivedGameobjects = Copies(true);
    if (GameObject* free = Pick(notActivedGameobjects)) return free;
    return Grow();
}

}  // namespace qb
