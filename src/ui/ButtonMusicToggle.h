#pragma once

#include "ui/SettingToggle.h"

namespace qb {

// The music on/off button.
class ButtonMusicToggle : public SettingToggle {
protected:
    bool SettingOn() const override;
    void ApplySetting(bool on) override;
};

}  // namespace qb
