#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

// On the word-meaning window: when the window goes away, every revealed cell of the grid takes
// its normal look back.
class Text;

class MeaningWord : public Component {
public:
    // Shows the word itself above its meaning (optional).
    Handle<Text> word;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qb
