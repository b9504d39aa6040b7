#pragma once

#include "ui/SettingToggle.h"

namespace qb {

// The sound on/off button.
class ButtonSoundToggle : public SettingToggle {
protected:
    bool SettingOn() const override;
    void ApplySetting(bool on) override;
};

}  // namespace qb
