/*
 * Declares an effect player that looks clips up by enum value in two lists. The lists and both
 * sources are filled from outside, and each source may be unset. Reading the on/off setting is
 * static because it lives in the saved preferences, while changing it needs an instance whose
 * sources can be muted.
 */
#pragma once

#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

// The scene's effect player. Effects are clips from scene data indexed by
// Sound::Button and Sound::Others; "sound_enabled" (default on) mutes both sources.
class Sound : public Component {
public:
    enum class Button { Default = 0 };
    // The numbers are indexes into otherClips, so changing one plays a different clip unless the
    // list is reordered with it. Others::Button is separate from the Button enum, which indexes
    // buttonClips.
    enum class Others {
        Match = 0,
        Win = 1,
        Button = 2,
        ExtraMatch = 3,
        unComplete = 4,
        alert = 5,
        coin = 6,
        close = 7,
        levelUp = 8,
        Star1 = 9,
        Star2 = 10,
        Star3 = 11,
        vortex = 12,
        coinCollect = 13,
        tunderLight = 14,
        TwiceExtra = 15,
        prizeCoin = 16,
        tashviq = 17,
        fireBall = 18,
        Score = 19,
        tileSelected = 20,
        tileDeselected = 21,
        word_already_found = 22,
        word_correct = 23,
        word_extra = 24,
        word_invalid = 25,
        hint_used = 26,
        coins_awarded = 27,
        menu_popping = 28,
        challenge = 29,
        comment = 30,
    };
    // One more than the highest value, comment = 30; it has to grow with the enum.
    static constexpr int kOthersCount = 31;
    static constexpr const char* kEnabledKey = "sound_enabled";

    // The last created player.
    static inline Handle<Sound> instance;

    Handle<AudioSource> audioSource;
    Handle<AudioSource> loopAudioSource;
    // Raw pointers that this class does not free; the clips must outlive their use here.
    std::vector<const AudioClip*> buttonClips;
    std::vector<const AudioClip*> otherClips;

    static bool IsEnabled();
    static bool IsMuted() { return !IsEnabled(); }
    void SetEnabled(bool enabled);
    void UpdateSetting();

    void PlayButton(Button type = Button::Default);
    void Play(Others type, float volume = 1.0f);
    void PlayLooping(Others type, float volume = 1.0f);
    void StopLooping();
    void Play(const AudioClip* clip);
    // Starts another source, only while sound is on.
    void Play(AudioSource* source);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const AudioClip* Other(Others type) const;
};

}  // namespace qb
