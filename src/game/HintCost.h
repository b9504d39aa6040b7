#pragma once
#include "platform/core/Component.h"

namespace qb {

// Shows the hint price on its label (the price is read once the economy settings are loaded).
class HintCost : public Component {
public:
    void Start() override { Refresh(); }
    void OnEnable() override { Refresh(); }
    void Refresh();
};

}  // namespace qb
