#pragma once

#include <vector>

#include "platform/AudioSystem.h"
#include "platform/core/Component.h"

namespace qb {

// A sound emitter on an object. Play() runs its clip as the main voice (looping
// when `loop`); PlayOneShot starts an extra voice that mixes with everything
// else, so a new effect never cuts an earlier one. Volume and mute apply to all
// its voices, playing ones included. Disabling the source stops it.
class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool m);

    void Play();
    void Stop();
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
    // Whether the main voice is playing.
    bool isPlaying() const;
    // The main voice in the audio system (0 when none).
    VoiceId mainVoice() const { return main_; }
    // Main voice plus one-shots still sounding.
    int ActiveVoices() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId id;
        float scale;
    };
    float Gain() const { return mute_ ? 0.0f : volume_; }
    void Refresh();
    void StopEverything();

    float volume_ = 1.0f;
    bool mute_ = false;
    VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace qb
