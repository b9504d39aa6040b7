#pragma once
#include "ui/dialogs/YesNoDialog.h"

namespace qb {

// "Leave the game?": Yes ends the application, No closes the window.
class QuitGameDialog : public YesNoDialog {
public:
    void Start() override;
};

}  // namespace qb
