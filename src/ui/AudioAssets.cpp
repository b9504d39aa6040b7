/*
 * Maps sound and music types to their asset paths and fills the clip lists of Sound and Music
 * through the audio system. Both lists are built in enum order, so a clip's position equals the
 * number of its type.
 */
#include "ui/AudioAssets.h"

#include "platform/AudioSystem.h"

namespace qb {

namespace {

// The order must follow Sound::Others, and each name is also the file name, so its spelling and
// capitals must match the asset: "coin" gives audio/sfx/coin.ogg.
constexpr const char* kOtherNames[Sound::kOthersCount] = {
    "Match",
    "Win",
    "Button",
    "ExtraMatch",
    "unComplete",
    "alert",
    "coin",
    "close",
    "levelUp",
    "Star1",
    "Star2",
    "Star3",
    "vortex",
    "coinCollect",
    "tunderLight",
    "TwiceExtra",
    "prizeCoin",
    "tashviq",
    "fireBall",
    "Score",
    "tileSelected",
    "tileDeselected",
    "word_already_found",
    "word_correct",
    "word_extra",
    "word_invalid",
    "hint_used",
    "coins_awarded",
    "menu_popping",
    "challenge",
    "comment",
};

// The empty first name stands for Music::Type::None, for which MusicClipPath returns an empty
// path.
constexpr const char* kTrackNames[Music::kTypeCount] = {"", "Menu", "Main_0", "Main_1", "Main_2", "MainBg"};

}  // namespace

const char* AudioAssets::OtherName(Sound::Others type) { return kOtherNames[static_cast<int>(type)]; }

std::string AudioAssets::OtherClipPath(Sound::Others type) {
    return std::string("audio/sfx/") + OtherName(type) + ".ogg";
}

std::string AudioAssets::ButtonClipPath(Sound::Button) { return "audio/sfx/click.ogg"; }

std::string AudioAssets::MusicClipPath(Music::Type type) {
    if (type == Music::Type::None) return "";
    return std::string("audio/music/") + kTrackNames[static_cast<int>(type)] + ".ogg";
}

void AudioAssets::LoadClips(Sound& sound, AudioSystem& audio) {
    sound.buttonClips = {audio.LoadClip(ButtonClipPath(Sound::Button::Default))};
    // Emptied first, so that loading again replaces the clips instead of shifting them behind the
    // old ones.
    sound.otherClips.clear();
    for (int i = 0; i < Sound::kOthersCount; ++i)
        sound.otherClips.push_back(audio.LoadClip(OtherClipPath(static_cast<Sound::Others>(i))));
}

void AudioAssets::LoadClips(Music& music, AudioSystem& audio) {
    // The null clip holds the place of None; without it each track would sit one position too
    // early.
    music.musicClips = {nullptr};
    for (int i = 1; i < Music::kTypeCount; ++i)
        music.musicClips.push_back(audio.LoadClip(MusicClipPath(static_cast<Music::Type>(i))));
}

}  // namespace qb
