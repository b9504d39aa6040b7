/*
 * Plays one looping track through audioSource and fades the old one out before a change. Play
 * filters the request and starts ChangeOver, which swaps the clip and records it in currentType.
 * UpdateSetting relies on that record to resume the right track when music is switched on again.
 */
#include "ui/Music.h"

#include <random>
#include <string>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "progress/CPlayerPrefs.h"

namespace qb {

bool Music::IsEnabled() { return CPlayerPrefs::GetBool(kEnabledKey, true); }

void Music::SetEnabled(bool enabled, bool updateMusic) {
    CPlayerPrefs::SetBool(kEnabledKey, enabled);
    if (updateMusic) UpdateSetting();
}

void Music::UpdateSetting() {
    if (!audioSource) return;
    if (IsEnabled())
        Play(currentType);
    else
        audioSource->Stop();
}

void Music::Play(Type type) {
    if (type == Type::None) return;
    // Only a track that is still sounding is skipped, so UpdateSetting can restart the same track
    // after a stop.
    if (type == currentType && audioSource && audioSource->isPlaying()) return;
    const auto i = static_cast<size_t>(type);
    if (musicClips.empty()) return;  // no audio on this machine
    if (i >= musicClips.size()) {
        Log::Error("Music: no clip for track " + std::to_string(i));
        return;
    }
    StartRoutine(ChangeOver(type));
}

Routine Music::ChangeOver(Type type) {
    // Fade the current track down in steps of 0.2 every 0.1 s of game time.
    while (audioSource && audioSource->volume() >= 0.1f) {
        // From full volume this takes five steps, about half a second; from 0.2 it takes one.
        audioSource->SetVolume(audioSource->volume() - 0.2f);
        co_await WaitForSeconds(0.1);
    }
    // The source may have gone during a wait, so it is checked again before use.
    if (!audioSource) co_return;
    audioSource->Stop();
    // Recorded even while music is disabled, so enabling it later starts this track.
    currentType = type;
    audioSource->clip = musicClips[static_cast<size_t>(type)];
    audioSource->loop = true;
    if (IsEnabled()) audioSource->Play();
    // The fade left the volume near zero, so it has to be raised again for the new track.
    audioSource->SetVolume(StartVolume());
}

float Music::StartVolume() const {
    const bool pending = hasLevelUpReward && hasLevelUpReward();
    if (!pending || !Engine::Exists()) return 1.0f;
    const Scene* scene = Engine::Get().scenes().activeScene();
    return scene && scene->name() == kLevelMapScene ? 0.2f : 1.0f;
}

void Music::Stop() {
    if (audioSource) audioSource->Stop();
}

void Music::SetMusicVolume(float musicVolume) {
    if (audioSource) audioSource->SetVolume(musicVolume);
}

Music::Type Music::RandomMainTrack() {
    return static_cast<Type>(static_cast<int>(Type::Main_0) +
                             std::uniform_int_distribution<int>(0, 2)(Random::Engine()));
}

void Music::Awake() { instance = this; }

void Music::OnDestroy() {
    // A newer player may already have taken the slot, and its handle must stay.
    if (instance.get() == this) instance.reset();
}

}  // namespace qb
