/*
 * Leaving plays the button sound, loads scene 1 and closes the window; staying only closes it.
 */
#include "navigation/PromoteQuitStoryDialog.h"

#include "ui/CUtils.h"
#include "ui/Sound.h"

namespace qb {

void PromoteQuitStoryDialog::ReturnToMap() {
    if (Sound* s = Sound::instance.get()) s->PlayButton();
    CUtils::LoadScene(1, true);
    Close();
}

void PromoteQuitStoryDialog::ClosePanel() { Close(); }

}  // namespace qb
