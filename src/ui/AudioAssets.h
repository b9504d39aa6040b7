#pragma once

#include <string>

#include "ui/Music.h"
#include "ui/Sound.h"

namespace qb {

class AudioSystem;

// Where the game's own clips live under assets/ (made by tools/synth), and the
// scene-data step that hands them to the players.
class AudioAssets {
public:
    static std::string OtherClipPath(Sound::Others type);
    static std::string ButtonClipPath(Sound::Button type);
    static std::string MusicClipPath(Music::Type type);  // "" for None
    static const char* OtherName(Sound::Others type);

    // Fill the clip arrays, indexed by the enumerations.
    static void LoadClips(Sound& sound, AudioSystem& audio);
    static void LoadClips(Music& music, AudioSystem& audio);
};

}  // namespace qb
