/*
 * Leaves the search to the base pool's TakeFree, passing it `notActivedGameobjects`.
 */
#include "navigation/FishPooler.h"

namespace qb {

GameObject* FishPooler::GetPooledObject() { return TakeFree(notActivedGameobjects); }

}  // namespace qb
