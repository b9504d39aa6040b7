#pragma once
#include "ui/dialogs/Dialog.h"

namespace qb {

// Told when a closed level or chapter is tapped; it only closes.
class LevelLockedDialog : public Dialog {
public:
    void ClosePanel();
};

}  // namespace qb
