#pragma once

#include "platform/Math.h"
#include "ui/TButton.h"

namespace qb {

// An on/off button for one of the player's settings: it shows the setting when it starts and
// flips it on each click, tinting itself by the state.
class SettingToggle : public TButton {
public:
    Color btnOnColor{255, 255, 255, 255};
    Color btnOffColor{170, 170, 170, 255};

    void Start() override;
    // The button's click: plays the click, flips the setting and applies it.
    void OnClick();

protected:
    virtual bool SettingOn() const = 0;
    virtual void ApplySetting(bool on) = 0;

private:
    void Tint();
};

}  // namespace qb
