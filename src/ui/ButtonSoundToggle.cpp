/*
 * Reads the sound setting from the static getter and writes it through the live player, or
 * directly to preferences without one.
 */
#include "ui/ButtonSoundToggle.h"

#include "progress/CPlayerPrefs.h"
#include "ui/Sound.h"

namespace qb {

bool ButtonSoundToggle::SettingOn() const { return Sound::IsEnabled(); }

void ButtonSoundToggle::ApplySetting(bool on) {
    if (Sound::instance)
        Sound::instance->SetEnabled(on);
    else
        CPlayerPrefs::SetBool(Sound::kEnabledKey, on);
}

}  // namespace qb
