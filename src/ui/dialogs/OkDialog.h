#pragma once
#include <functional>

#include "ui/dialogs/Dialog.h"

namespace qb {

// A message with one OK button.
class OkDialog : public Dialog {
public:
    std::function<void()> onOkClick;

    virtual void OnOkClick();
};

}  // namespace qb
