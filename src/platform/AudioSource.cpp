/*
 * Holds the ids of voices started in the current AudioSystem, one main and any number of
 * one-shots, and passes volume and mute on to them. An id may outlast its voice, since the audio
 * system ignores ids it no longer knows. With no audio system alive, the setters still store their
 * values for voices started later.
 */
#include "platform/AudioSource.h"

#include <algorithm>

namespace qb {

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    Refresh();
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    Refresh();
}

void AudioSource::Refresh() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return;
    if (main_) audio->SetVolume(main_, Gain());
    std::erase_if(oneShots_, [&](const OneShot& s) { return !audio->IsPlaying(s.id); });
    for (const auto& s : oneShots_) audio->SetVolume(s.id, Gain() * s.scale);
}

void AudioSource::Play() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return;
    if (main_) audio->Stop(main_);
    // Without a clip the old main voice has still been stopped, and main_ becomes 0.
    main_ = clip ? audio->Play(clip, Gain(), loop) : 0;
}

void AudioSource::Stop() {
    if (AudioSystem* audio = AudioSystem::Current(); audio && main_) audio->Stop(main_);
    main_ = 0;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || !oneShot) return;
    std::erase_if(oneShots_, [&](const OneShot& s) { return !audio->IsPlaying(s.id); });
    // The scale is stored apart from the gain so that later volume changes keep the proportion:
    // scale 0.5 gives 0.4 at volume 0.8 and 0.2 at volume 0.4.
    const float scale = std::max(0.0f, volumeScale);
    oneShots_.push_back({audio->Play(oneShot, Gain() * scale, false), scale});
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = AudioSystem::Current();
    return audio && main_ && audio->IsPlaying(main_);
}

int AudioSource::ActiveVoices() const {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return 0;
    int n = isPlaying() ? 1 : 0;
    for (const auto& s : oneShots_) n += audio->IsPlaying(s.id) ? 1 : 0;
    return n;
}

void AudioSource::StopEverything() {
    if (AudioSystem* audio = AudioSystem::Current()) {
        if (main_) audio->Stop(main_);
        for (const auto& s : oneShots_) audio->Stop(s.id);
    }
    main_ = 0;
    oneShots_.clear();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { StopEverything(); }

void AudioSource::OnDestroy() { StopEverything(); }

}  // namespace qb
