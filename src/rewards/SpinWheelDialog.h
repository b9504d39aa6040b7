#pragma once
#include "platform/core/Handle.h"
#include "ui/dialogs/Dialog.h"

namespace qb {

class SpinWheel_;

// The spin-wheel window: the wheel that turns for watching a rewarded video.
class SpinWheelDialog : public Dialog {
public:
    Handle<SpinWheel_> wheel;

    void Close() override;
    void CloseClick();
};

}  // namespace qb
