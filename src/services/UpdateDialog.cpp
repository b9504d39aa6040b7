/*
 * Answers the two buttons of the update offer, each of which ends by closing the window.
 */
#include "services/UpdateDialog.h"

#include "ui/CUtils.h"
#include "ui/Sound.h"

namespace qb {

void UpdateDialog::CloseButton() {
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::close, 1.0f);
    Close();
}

void UpdateDialog::UpdateButton() {
    PlayButton();
    CUtils::OpenStore();
    Close();
}

}  // namespace qb
