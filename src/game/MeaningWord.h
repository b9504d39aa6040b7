#pragma once
#include "platform/core/Component.h"

namespace qb {

// On the word-meaning window: when the window goes away, every revealed cell of the grid takes
// its normal look back.
class MeaningWord : public Component {
public:
    void OnDisable() override;
};

}  // namespace qb
