#pragma once
#include "platform/core/Component.h"

namespace qb {

// Shows part of its children: its object is a clipping rect whose width follows `fillAmount`
// (0 to 1) of `fullWidth`, anchored at its left edge, or at its right edge with `fromRight` (bars
// of a right-to-left screen; the children are anchored on the same side). Used for stars and bars
// drawn as shapes that a plain image fill cannot cut.
class FillMask : public Component {
public:
    float fillAmount = 0;
    float fullWidth = 100;
    bool fromRight = false;

    void Awake() override;
    void LateUpdate() override { Apply(); }
    void Apply();
};

}  // namespace qb
