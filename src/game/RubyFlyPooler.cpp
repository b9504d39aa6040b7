/*
 * Serves pool requests through TakeFree, using the member list as its argument.
 */
#include "game/RubyFlyPooler.h"

namespace qb {

GameObject* RubyFlyPooler::GetPooledObject() { return TakeFree(notActivedGameobjects); }

}  // namespace qb
