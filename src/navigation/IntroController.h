#pragma once
#include "platform/core/Component.h"

namespace qb {

// The intro's way on to the map.
class IntroController : public Component {
public:
    void GoToMapLevel();
};

}  // namespace qb
