#pragma once
#include "platform/core/Component.h"

namespace qb {

// A play button (on the same object) that goes to `gotoIndex` after its click sound.
class ButtonPlay : public Component {
public:
    int gotoIndex = 1;
    bool useScreenFader = true;

    void Awake() override;
    void OnButtonClick();
};

}  // namespace qb
