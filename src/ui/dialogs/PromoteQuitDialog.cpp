/*
 * Sets the Yes handler at Start, replacing one assigned earlier.
 */
#include "ui/dialogs/PromoteQuitDialog.h"

#include "platform/core/Engine.h"

namespace qb {

void PromoteQuitDialog::Start() {
    YesNoDialog::Start();
    onYesClick = [] { Engine::Get().Quit(); };
}

}  // namespace qb
