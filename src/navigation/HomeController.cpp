/*
 * Plays the button sound for every index, but only PLAY loads a scene.
 */
#include "navigation/HomeController.h"

#include "ui/CUtils.h"
#include "ui/Sound.h"

namespace qb {

void HomeController::OnClick(int index) {
    if (index == PLAY) CUtils::LoadScene(2, false);
    if (Sound* s = Sound::instance.get()) s->PlayButton();
}

}  // namespace qb
