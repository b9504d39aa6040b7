#pragma once
#include "platform/core/Handle.h"
#include "ui/dialogs/Dialog.h"

namespace qb {

class SpinWheel;

// The daily-reward window: its content is the prize wheel. When it closes after the day's spin the
// reward boxes are offered; after a spin that earned no box, the coins won show as a "+N" pop-up.
class DailyRewardDialog : public Dialog {
public:
    Handle<SpinWheel> wheel;

    void Awake() override;
    void Close() override;
    void CloseClick();
};

}  // namespace qb
