#pragma once
#include <functional>

#include "ui/SettingToggle.h"

namespace qb {

// An on/off button for a setting reached through two functions (read it, change it).
class FunctionToggle : public SettingToggle {
public:
    std::function<bool()> read;
    std::function<void(bool)> write;

protected:
    bool SettingOn() const override { return read && read(); }
    void ApplySetting(bool on) override {
        if (write) write(on);
    }
};

}  // namespace qb
