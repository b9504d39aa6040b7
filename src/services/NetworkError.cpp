/*
 * Opens as the base dialog does, then plays the alert sound.
 */
#include "services/NetworkError.h"

#include "ui/Sound.h"

namespace qb {

void NetworkError::OnEnable() {
    OkDialog::OnEnable();
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::alert, 1.0f);
}

}  // namespace qb
