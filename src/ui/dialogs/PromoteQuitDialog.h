#pragma once
#include "ui/dialogs/YesNoDialog.h"

namespace qb {

// The quit confirmation of the home screen and the pause menu: Yes ends the application.
class PromoteQuitDialog : public YesNoDialog {
public:
    void Start() override;
};

}  // namespace qb
