/*
 * Plays clips through two sources, one for single effects and one for a loop, and mutes both from
 * a saved setting. Clip calls still reach the sources while sound is off, since the setting acts
 * on the sources and not on those calls. Missing sources and empty clip lists lead to silence.
 */
#include "ui/Sound.h"

#include <string>

#include "platform/Log.h"
#include "progress/CPlayerPrefs.h"

namespace qb {

bool Sound::IsEnabled() { return CPlayerPrefs::GetBool(kEnabledKey, true); }

void Sound::SetEnabled(bool enabled) {
    CPlayerPrefs::SetBool(kEnabledKey, enabled);
    // Saved first, because UpdateSetting reads the setting back from the preferences.
    UpdateSetting();
}

void Sound::UpdateSetting() {
    const bool muted = IsMuted();
    if (audioSource) audioSource->SetMute(muted);
    if (loopAudioSource) loopAudioSource->SetMute(muted);
}

const AudioClip* Sound::Other(Others type) const {
    const auto i = static_cast<size_t>(type);
    if (otherClips.empty()) return nullptr;  // no audio on this machine: silence is expected
    // An index past a non-empty list means the clip data and the enum disagree, so it is logged.
    if (i >= otherClips.size()) {
        Log::Error("Sound: no clip for effect " + std::to_string(i));
        return nullptr;
    }
    return otherClips[i];
}

void Sound::PlayButton(Button type) {
    const auto i = static_cast<size_t>(type);
    if (buttonClips.empty()) return;
    if (i >= buttonClips.size()) {
        Log::Error("Sound: no clip for button sound " + std::to_string(i));
        return;
    }
    if (audioSource) audioSource->PlayOneShot(buttonClips[i]);
}

void Sound::Play(Others type, float volume) {
    const AudioClip* clip = Other(type);
    if (!audioSource || !clip) return;
    audioSource->SetVolume(volume);
    audioSource->PlayOneShot(clip);
}

void Sound::PlayLooping(Others type, float volume) {
    const AudioClip* clip = Other(type);
    if (!loopAudioSource || !clip) return;
    loopAudioSource->SetVolume(volume);
    loopAudioSource->clip = clip;
    loopAudioSource->loop = true;
    loopAudioSource->Play();
}

void Sound::StopLooping() {
    if (loopAudioSource) loopAudioSource->Stop();
}

void Sound::Play(const AudioClip* clip) {
    if (audioSource) audioSource->PlayOneShot(clip);
}

void Sound::Play(AudioSource* source) {
    // UpdateSetting does not mute outside sources, so the setting is checked here, at the start
    // only.
    if (source && IsEnabled()) source->Play();
}

void Sound::Awake() { instance = this; }

void Sound::Start() { UpdateSetting(); }

void Sound::OnDestroy() {
    // A newer player may already have taken the handle in its Awake, and must keep it.
    if (instance.get() == this) instance.reset();
}

}  // namespace qb
