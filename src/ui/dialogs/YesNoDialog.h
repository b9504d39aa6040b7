#pragma once
#include <functional>

#include "ui/dialogs/Dialog.h"

namespace qb {

// A question with Yes and No; either answer closes the window.
class YesNoDialog : public Dialog {
public:
    std::function<void()> onYesClick;
    std::function<void()> onNoClick;

    virtual void OnYesClick();
    virtual void OnNoClick();
};

}  // namespace qb
