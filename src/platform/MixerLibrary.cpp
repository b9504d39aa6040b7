#include "platform/MixerLibrary.h"

#include <SDL_loadso.h>

#include <mutex>
#include <string>

#include "platform/LibraryLoader.h"
#include "platform/Log.h"

namespace qb {

namespace {
#if defined(__ANDROID__)
constexpr const char* kMixerFile = "libSDL2_mixer.so";
#else
constexpr const char* kMixerFile = "libSDL2_mixer-2.0.so.0";
#endif

bool Open(MixerLibrary& m) {
    void* lib = SDL_LoadObject(kMixerFile);
    if (!lib) {
        Log::Info(std::string("audio: cannot open ") + kMixerFile + " (" + SDL_GetError() + "), sound is silent");
        return false;
    }
    const bool all = LoadFunction(lib, "Mix_Init", m.Init) && LoadFunction(lib, "Mix_Quit", m.Quit) &&
                     LoadFunction(lib, "Mix_OpenAudio", m.OpenAudio) &&
                     LoadFunction(lib, "Mix_CloseAudio", m.CloseAudio) &&
                     LoadFunction(lib, "Mix_AllocateChannels", m.AllocateChannels) &&
                     LoadFunction(lib, "Mix_LoadWAV", m.LoadWAV) && LoadFunction(lib, "Mix_FreeChunk", m.FreeChunk) &&
                     LoadFunction(lib, "Mix_Volume", m.Volume) && LoadFunction(lib, "Mix_HaltChannel", m.HaltChannel) &&
                     LoadFunction(lib, "Mix_Playing", m.Playing) && LoadFunction(lib, "Mix_PlayChannel", m.PlayChannel);
    if (!all) {
        Log::Info(std::string("audio: ") + kMixerFile + " lacks a function the game uses, sound is silent");
        SDL_UnloadObject(lib);
        return false;
    }
    return true;  // kept open for the life of the process
}
}  // namespace

const MixerLibrary* MixerLibrary::Get() {
    static MixerLibrary mixer;
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = Open(mixer); });
    return ok ? &mixer : nullptr;
}

}  // namespace qb
