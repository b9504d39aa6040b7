/*
 * Installs its quitting Yes handler after the base class has started.
 */
#include "ui/dialogs/QuitGameDialog.h"

#include "platform/core/Engine.h"

namespace qb {

void QuitGameDialog::Start() {
    YesNoDialog::Start();
    onYesClick = [] { Engine::Get().Quit(); };
}

}  // namespace qb
