/*
 * Runs the caller's OK handler, if set, before closing the window.
 */
#include "ui/dialogs/OkDialog.h"

namespace qb {

void OkDialog::OnOkClick() {
    PlayButton();
    if (onOkClick) onOkClick();
    PlayButton();
    Close();
}

}  // namespace qb
