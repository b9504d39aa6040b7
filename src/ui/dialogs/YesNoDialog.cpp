/*
 * Each answer runs its callback, if one is set, before closing the window.
 */
#include "ui/dialogs/YesNoDialog.h"

namespace qb {

void YesNoDialog::OnYesClick() {
    if (onYesClick) onYesClick();
    PlayButton();
    Close();
}

void YesNoDialog::OnNoClick() {
    if (onNoClick) onNoClick();
    PlayButton();
    Close();
}

}  // namespace qb
