#pragma once
#include "platform/core/Handle.h"
#include "ui/dialogs/Dialog.h"

namespace qb {

class SpinWheel;

// The spin-wheel window opened away from the map (the word-stack mode): the daily wheel, whose free
// spin follows the daily rule, then one more spin for watching a rewarded video.
class SpinWheelDialog : public Dialog {
public:
    Handle<SpinWheel> wheel;

    void Close() override;
    void CloseClick();
};

}  // namespace qb
