#pragma once

#include "platform/core/Component.h"

namespace qb {

// A flying coin from the level-complete payout. The prize is paid when the level is recorded as
// completed, in the same save, so leaving mid-flight loses nothing; a landing coin only moves the
// counter on, then goes back to its pool by deactivating its object.
class RubyFly : public Component {
public:
    // Called by the coin's flight tween when it lands.
    void OnMoveComplete();
};

}  // namespace qb
