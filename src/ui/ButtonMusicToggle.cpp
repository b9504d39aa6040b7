/*
 * Reads the music setting from the static getter and writes it through the live player, or
 * straight to preferences when there is none.
 */
#include "ui/ButtonMusicToggle.h"

#include "progress/CPlayerPrefs.h"
#include "ui/Music.h"

namespace qb {

bool ButtonMusicToggle::SettingOn() const { return Music::IsEnabled(); }

void ButtonMusicToggle::ApplySetting(bool on) {
    if (Music::instance)
        Music::instance->SetEnabled(on, true);
    else
        CPlayerPrefs::SetBool(Music::kEnabledKey, on);
}

}  // namespace qb
