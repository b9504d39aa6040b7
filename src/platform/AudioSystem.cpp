/*
 * Runs a list of voices on its own clock and mirrors them to SDL_mixer channels when a device is
 * open. LoadClip finds a clip and reads its length, Play adds a voice and tries to give it a
 * channel, and Update moves positions and fades forward and removes voices that are done. Update
 * must be called regularly, since without it no fade advances and no clip ends. channelOwner_
 * links the two sides by telling which voice may still control a channel.
 */
#include "platform/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/AudioFileInfo.h"
#include "platform/Log.h"
#include "platform/MixerLibrary.h"

namespace qb {

namespace {

AudioSystem* gCurrent = nullptr;

bool DummyDriverRequested() {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    return driver && SDL_strcasecmp(driver, "dummy") == 0;
}

}  // namespace

AudioSystem* AudioSystem::Current() { return gCurrent; }

AudioSystem::AudioSystem(Options options) : options_(std::move(options)) {
    // The mixer library is opened only for a device: a run without one never loads it.
    if (options_.openDevice && !DummyDriverRequested() && (mix_ = MixerLibrary::Get())) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            sdlAudioInited_ = true;
            mix_->Init(MIX_INIT_OGG);
            if (mix_->OpenAudio(options_.frequency, AUDIO_S16SYS, 2, 1024) == 0) {
                device_ = true;
                const int channels = mix_->AllocateChannels(std::max(1, options_.mixChannels));
                // One slot per mixer channel holds the id of the voice that owns it. 0 means no
                // owner, which works because ids start at 1.
                channelOwner_.assign(static_cast<size_t>(channels), 0);
            } else {
                Log::Info(std::string("audio: no output device (") + SDL_GetError() + "), sound is silent");
            }
        } else {
            Log::Info(std::string("audio: no audio driver (") + SDL_GetError() + "), sound is silent");
        }
    }
    previous_ = gCurrent;
    gCurrent = this;
}

AudioSystem::~AudioSystem() {
    if (gCurrent == this) gCurrent = previous_;
    StopAll();
    clips_.clear();  // chunks go before the mixer closes
    if (device_) mix_->CloseAudio();
    if (sdlAudioInited_) {
        mix_->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// Clips are cached under the path asked for, not the file found, so "a" and "a.ogg" become two
// clips even when both read the same file. Failures are not cached: each new request searches and
// warns again.
const AudioClip* AudioSystem::LoadClip(const std::string& assetPath) {
    if (auto it = clips_.find(assetPath); it != clips_.end()) return it->second.get();

    // Without an extension, or when the named file is not there, the same name in the other
    // formats the game ships (sounds were WAV before they were Ogg Vorbis).
    std::filesystem::path path = options_.assetsDir / assetPath;
    std::error_code ec;
    if (!path.has_extension() || !std::filesystem::exists(path, ec)) {
        for (const char* ext : {".ogg", ".wav"}) {
            std::filesystem::path candidate = path;
            candidate.replace_extension(ext);
            if (std::filesystem::exists(candidate, ec)) {
                path = candidate;
                break;
            }
        }
    }
    if (!std::filesystem::exists(path, ec)) {
        Log::Warning("audio: missing clip \"" + assetPath + "\"");
        return nullptr;
    }
    // Only the header is read now: a clip is decoded when it first plays through a device.
    const double length = AudioFileInfo::Seconds(path);
    if (length < 0) {
        Log::Warning("audio: cannot read \"" + assetPath + "\": not a sound file the game plays");
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>(assetPath, path.string(), length);
    const AudioClip* raw = clip.get();
    clips_.emplace(assetPath, std::move(clip));
    return raw;
}

// The chunk is stored in the clip, so later plays reuse it. A failed decode is remembered too, so
// it is tried and logged once rather than at every play.
Mix_Chunk* AudioSystem::Decoded(const AudioClip& clip) {
    if (!device_) return nullptr;
    if (!clip.chunk_ && !clip.failed_) {
        clip.chunk_ = mix_->LoadWAV(clip.file().c_str());
        if (!clip.chunk_) {
            clip.failed_ = true;
            Log::Warning("audio: cannot decode \"" + clip.name() + "\": " + SDL_GetError());
        }
    }
    return clip.chunk_;
}

AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
    for (const auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

// The owner check is needed because the device can finish a clip before Update ends its voice, and
// Play may then hand the channel to a newer voice. Without it the older voice would change the
// newer one's loudness. Volume 0.5 with fade 0.5 gives gain 0.25, which is 32 on the mixer's scale
// of 128.
void AudioSystem::Apply(const Voice& v) {
    if (v.channel < 0 || channelOwner_[static_cast<size_t>(v.channel)] != v.id) return;
    const float gain = std::clamp(v.volume * v.fade, 0.0f, 1.0f);
    mix_->Volume(v.channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

void AudioSystem::Halt(Voice& v) {
    if (v.channel >= 0 && channelOwner_[static_cast<size_t>(v.channel)] == v.id) {
        mix_->HaltChannel(v.channel);
        channelOwner_[static_cast<size_t>(v.channel)] = 0;
    }
    v.channel = -1;
}

VoiceId AudioSystem::Play(const AudioClip* clip, float volume, bool loop, double fadeInSeconds) {
    if (!clip) return 0;
    Voice v;
    v.id = nextId_++;
    v.clip = clip;
    v.loop = loop;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    if (fadeInSeconds > 0) {
        v.fade = 0;
        v.fadeTarget = 1;
        v.fadeRate = 1.0 / fadeInSeconds;
    }
    if (Mix_Chunk* chunk = Decoded(*clip)) {
        for (size_t ch = 0; ch < channelOwner_.size(); ++ch) {
            const int channel = static_cast<int>(ch);
            // The mixer is asked, not channelOwner_, because a channel without an owner may still
            // be sounding the end of its clip.
            if (mix_->Playing(channel)) continue;
            channelOwner_[ch] = v.id;
            v.channel = channel;
            Apply(v);  // volume before the first sample, no click
            if (mix_->PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
                channelOwner_[ch] = 0;
                v.channel = -1;
            }
            break;
        }
    }
    // The voice is added even when no channel was free or the device refused it. It then runs
    // silently, counts as playing and ends on time.
    voices_.push_back(v);
    if (onPlay) onPlay(*clip, v.volume, loop);
    return v.id;
}

void AudioSystem::Stop(VoiceId voice, double fadeOutSeconds) {
    Voice* v = Find(voice);
    if (!v) return;
    // A voice at zero gain, such as one stopped before its fade-in has advanced, is already silent
    // and ends at once.
    if (fadeOutSeconds <= 0 || v->fade <= 0) {
        Halt(*v);
        voices_.erase(voices_.begin() + (v - voices_.data()));
        return;
    }
    v->fadeTarget = 0;
    // The rate starts from the current gain, so a stop during a fade-in still takes the full time:
    // gain 0.5 over 2 seconds gives -0.25 per second.
    v->fadeRate = -v->fade / fadeOutSeconds;
    v->stopAfterFade = true;
}

void AudioSystem::StopAll() {
    for (auto& v : voices_) Halt(v);
    voices_.clear();
}

void AudioSystem::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) {
        v->volume = std::clamp(volume, 0.0f, 1.0f);
        Apply(*v);
    }
}

bool AudioSystem::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

float AudioSystem::EffectiveVolume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? std::clamp(v->volume * v->fade, 0.0f, 1.0f) : 0.0f;
}

double AudioSystem::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v) return 0;
    // The stored position of a loop keeps growing, so 7.5 seconds into a 3 second clip reads as
    // 1.5. A zero length is kept out because fmod by zero gives NaN.
    if (v->loop && v->clip->length() > 0) return std::fmod(v->position, v->clip->length());
    return v->position;
}

void AudioSystem::Update(double dt) {
    for (size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        v.position += dt;
        if (v.fadeRate != 0) {
            v.fade = static_cast<float>(v.fade + v.fadeRate * dt);
            // A step can overshoot, so the fade is set to its target: 0.1 at -0.25 per second over
            // 0.5 seconds would give -0.025 and becomes 0.
            if ((v.fadeRate > 0 && v.fade >= v.fadeTarget) || (v.fadeRate < 0 && v.fade <= v.fadeTarget)) {
                v.fade = v.fadeTarget;
                v.fadeRate = 0;
            }
            Apply(v);
        }
        const bool faded = v.stopAfterFade && v.fade <= 0;
        const bool ended = !v.loop && v.position >= v.clip->length();
        if (faded || ended) {
            if (faded) {
                Halt(v);
            } else if (v.channel >= 0 && channelOwner_[static_cast<size_t>(v.channel)] == v.id) {
                // Let the device play out the last few milliseconds; the channel is free again.
                channelOwner_[static_cast<size_t>(v.channel)] = 0;
            }
            // Erasing moves the next voice into index i, so the loop continues without advancing.
            // The reference v must not be used after this.
            voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

}  // namespace qb
