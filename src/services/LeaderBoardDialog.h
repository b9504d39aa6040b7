#pragma once
#include "ui/dialogs/Dialog.h"

namespace qb {

// The window around the leaderboard and league panels.
class LeaderBoardDialog : public Dialog {
public:
    void CloseClick() {
        PlayButton();
        Close();
    }
};

}  // namespace qb
