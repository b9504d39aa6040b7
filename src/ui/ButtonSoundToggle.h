#pragma once

#include "platform/Math.h"
#include "ui/TButton.h"

namespace qb {

// The sound on/off button.
class ButtonSoundToggle : public TButton {
public:
    Color btnOnColor{255, 255, 255, 255};
    Color btnOffColor{170, 170, 170, 255};

    void Start() override;
    // The button's click: plays the click while the old setting still holds, then flips it.
    void OnClick();
};

}  // namespace qb
