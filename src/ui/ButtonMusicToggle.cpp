#include "ui/ButtonMusicToggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/CPlayerPrefs.h"
#include "ui/Music.h"
#include "ui/Sound.h"

namespace qb {

void ButtonMusicToggle::Start() {
    isOn = Music::IsEnabled();
    UpdateSprite();
    if (image) image->color = isOn ? btnOnColor : btnOffColor;
    if (auto* button = gameObject()->GetComponent<Button>()) {
        Handle<ButtonMusicToggle> self(this);
        button->AddListener([self] {
            if (self) self->OnClick();
        });
    }
}

void ButtonMusicToggle::OnClick() {
    // The click sound plays before the setting changes; buttons that already give
    // click feedback for every press have played it.
    if (!Button::clickFeedback && Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
    SetOn(!isOn);
    if (image) image->color = isOn ? btnOnColor : btnOffColor;
    if (Music::instance)
        Music::instance->SetEnabled(isOn, true);
    else
        CPlayerPrefs::SetBool(Music::kEnabledKey, isOn);
}

}  // namespace qb
