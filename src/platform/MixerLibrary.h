#pragma once
#include <SDL_mixer.h>

namespace qb {

// SDL_mixer, opened when sound first goes to a device rather than when the game starts: the
// mixer and its decoders (FluidSynth with GLib and JACK, ModPlug, MPEG, FLAC, Opus) are a dozen
// libraries that a start without sound, such as a headless one, never needs. Get() opens it once
// and is null when it cannot be opened; the game then plays silently.
struct MixerLibrary {
    static const MixerLibrary* Get();

    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
};

}  // namespace qb
