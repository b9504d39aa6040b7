#pragma once

#include "platform/core/Component.h"

namespace qb {

// A flying coin from the level-complete payout: pays one coin when it lands, then goes back to its
// pool by deactivating its object.
class RubyFly : public Component {
public:
    // Called by the coin's flight tween when it lands.
    void OnMoveComplete();
};

} // namespace qb
