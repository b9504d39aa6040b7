#pragma once
#include "platform/core/Component.h"

namespace qb {

// Shows the left part of its children: its object is a clipping rect whose width follows
// `fillAmount` (0 to 1) of `fullWidth`, anchored at its left edge. Used for stars and bars drawn
// as shapes that a plain image fill cannot cut.
class FillMask : public Component {
public:
    float fillAmount = 0;
    float fullWidth = 100;

    void Awake() override;
    void LateUpdate() override { Apply(); }
    void Apply();
};

}  // namespace qb
