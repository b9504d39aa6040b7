#include "ui/ButtonSoundToggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/CPlayerPrefs.h"
#include "ui/Sound.h"

namespace qb {

void ButtonSoundToggle::Start() {
    isOn = Sound::IsEnabled();
    UpdateSprite();
    if (image) image->color = isOn ? btnOnColor : btnOffColor;
    if (auto* button = gameObject()->GetComponent<Button>()) {
        Handle<ButtonSoundToggle> self(this);
        button->AddListener([self] {
            if (self) self->OnClick();
        });
    }
}

void ButtonSoundToggle::OnClick() {
    // The click sound plays before the setting changes; buttons that already give
    // click feedback for every press have played it.
    if (!Button::clickFeedback && Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
    SetOn(!isOn);
    if (image) image->color = isOn ? btnOnColor : btnOffColor;
    if (Sound::instance)
        Sound::instance->SetEnabled(isOn);
    else
        CPlayerPrefs::SetBool(Sound::kEnabledKey, isOn);
}

}  // namespace qb
