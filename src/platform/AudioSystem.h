#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AudioClip.h"

namespace qb {

struct MixerLibrary;

using VoiceId = std::uint64_t;

// Sound output over SDL_mixer. Every playing sound is a voice: a clip, a volume,
// a loop flag and an optional fade. The system keeps its own model of the voices
// (position, fade, end) and advances it in Update with real time, so whether a
// voice is playing is the same with a device, without one, and under the dummy
// driver. Without a device (none present, SDL_AUDIODRIVER=dummy, or asked for)
// clips still load (nothing is decoded) and voices still run, silently; nothing reports an error.
class AudioSystem {
public:
    struct Options {
        std::filesystem::path assetsDir;
        bool openDevice = true;
        int frequency = 44100;
        int mixChannels = 32;
    };

    explicit AudioSystem(Options options);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system alive now, if any: the most recently created one still alive.
    // Components reach it through here, so a component destroyed after the
    // system is torn down just stays quiet.
    static AudioSystem* Current();

    bool HasDevice() const { return device_; }

    // Finds (once) a clip by asset path under the assets folder, e.g. "audio/sfx/Match.ogg";
    // without an extension, or when that file is missing, ".ogg" then ".wav" are tried. Reads
    // only the file's header; null, with a log line, when it is missing or not a sound file.
    const AudioClip* LoadClip(const std::string& assetPath);

    // Starts a voice. volume 0..1; fadeInSeconds > 0 ramps up from silence.
    // Returns 0 when clip is null.
    VoiceId Play(const AudioClip* clip, float volume, bool loop = false, double fadeInSeconds = 0);
    // Stops now, or after fading out over fadeOutSeconds.
    void Stop(VoiceId voice, double fadeOutSeconds = 0);
    void StopAll();
    void SetVolume(VoiceId voice, float volume);
    bool IsPlaying(VoiceId voice) const;
    // Volume times the current fade gain; 0 when not playing.
    float EffectiveVolume(VoiceId voice) const;
    // Seconds into the clip (wraps for looping voices); 0 when not playing.
    double Position(VoiceId voice) const;
    std::size_t VoiceCount() const { return voices_.size(); }

    // Advances voices by dt seconds of real time: fades, ends of clips.
    void Update(double dt);

    // Called for every voice started (tests and diagnostics).
    std::function<void(const AudioClip& clip, float volume, bool loop)> onPlay;

private:
    struct Voice {
        VoiceId id = 0;
        const AudioClip* clip = nullptr;
        int channel = -1;
        bool loop = false;
        double position = 0;
        float volume = 1;
        float fade = 1;  // current fade gain
        float fadeTarget = 1;
        double fadeRate = 0;  // gain per second (signed), 0 = no fade
        bool stopAfterFade = false;
    };
    // The clip's samples, decoded on first use; null without a device or when they cannot be read.
    Mix_Chunk* Decoded(const AudioClip& clip);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void Apply(const Voice& v);
    void Halt(Voice& v);

    Options options_;
    AudioSystem* previous_ = nullptr;  // the one that was current before this
    bool device_ = false;
    bool sdlAudioInited_ = false;
    const MixerLibrary* mix_ = nullptr;  // set with the device
    VoiceId nextId_ = 1;
    std::vector<Voice> voices_;
    std::vector<VoiceId> channelOwner_;
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
};

}  // namespace qb
