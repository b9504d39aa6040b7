#pragma once
#include "ui/dialogs/Dialog.h"

namespace qb {

// The update offer: the store button opens the game's store page; the close button plays the
// close sound and closes.
class UpdateDialog : public Dialog {
public:
    void CloseButton();
    void UpdateButton();
};

}  // namespace qb
