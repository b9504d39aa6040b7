#include "ui/SettingToggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/Sound.h"

namespace qb {

void SettingToggle::Start() {
    isOn = SettingOn();
    UpdateSprite();
    Tint();
    if (auto* button = gameObject()->GetComponent<Button>()) {
        Handle<SettingToggle> self(this);
        button->AddListener([self] {
            if (self) self->OnClick();
        });
    }
}

void SettingToggle::OnClick() {
    // The click sound plays before the setting changes; buttons that already give
    // click feedback for every press have played it.
    if (!Button::clickFeedback && Sound::instance) Sound::instance->PlayButton(Sound::Button::Default);
    SetOn(!isOn);
    Tint();
    ApplySetting(isOn);
}

void SettingToggle::Tint() {
    if (image) image->color = isOn ? btnOnColor : btnOffColor;
}

}  // namespace qb
