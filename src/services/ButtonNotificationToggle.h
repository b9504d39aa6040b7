#pragma once

#include "ui/SettingToggle.h"

namespace qb {

// The reminders on/off button of the settings window.
class ButtonNotificationToggle : public SettingToggle {
protected:
    bool SettingOn() const override;
    void ApplySetting(bool on) override;
};

}  // namespace qb
