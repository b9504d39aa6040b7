#pragma once

#include "platform/Math.h"
#include "ui/TButton.h"

namespace qb {

// The music on/off button.
class ButtonMusicToggle : public TButton {
public:
    Color btnOnColor{255, 255, 255, 255};
    Color btnOffColor{170, 170, 170, 255};

    void Start() override;
    // The button's click: plays the click, flips the setting and applies it to the music.
    void OnClick();
};

}  // namespace qb
