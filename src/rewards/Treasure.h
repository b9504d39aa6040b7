#pragma once
#include "platform/core/Component.h"

namespace qb {

// On the treasure's animation: its end event asks the treasure controller for the burst.
class Treasure : public Component {
public:
    void EndTreasureAnimation();
};

}  // namespace qb
