#pragma once

#include <functional>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace qb {

// The scene's background music: one track at a time, indexed by Music::Type,
// with a short fade-down when the track changes. "music_enabled" (default on)
// switches it.
class Music : public Component {
public:
    enum class Type { None = 0, Menu = 1, Main_0 = 2, Main_1 = 3, Main_2 = 4, MainBg = 5 };
    static constexpr int kTypeCount = 6;
    static constexpr const char* kEnabledKey = "music_enabled";
    static constexpr const char* kLevelMapScene = "LevelMap";

    // The last created player.
    static inline Handle<Music> instance;
    // Whether the game data records a pending level-up reward; set by the game
    // data owner. Unset reads as none pending.
    static inline std::function<bool()> hasLevelUpReward;

    Handle<AudioSource> audioSource;
    std::vector<const AudioClip*> musicClips;
    Type currentType = Type::None;

    static bool IsEnabled();
    static bool IsMuted() { return !IsEnabled(); }
    void SetEnabled(bool enabled, bool updateMusic);
    void UpdateSetting();

    void Play(Type type);
    void Play() { Play(currentType); }
    void Stop();
    void SetMusicVolume(float musicVolume);

    // One of the three game-screen tracks, chosen uniformly.
    static Type RandomMainTrack();

    void Awake() override;
    void OnDestroy() override;

private:
    Routine ChangeOver(Type type);
    float StartVolume() const;
};

}  // namespace qb
