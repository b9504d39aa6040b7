#include "platform/MixerLibrary.h"

#include <SDL_loadso.h>

#include <mutex>
#include <string>

#include "platform/Log.h"

namespace qb {

namespace {
#if defined(__ANDROID__)
constexpr const char* kMixerFile = "libSDL2_mixer.so";
#else
constexpr const char* kMixerFile = "libSDL2_mixer-2.0.so.0";
#endif

template <class F>
bool Resolve(void* lib, const char* name, F& fn) {
    fn = reinterpret_cast<F>(SDL_LoadFunction(lib, name));
    return fn != nullptr;
}

bool Open(MixerLibrary& m) {
    void* lib = SDL_LoadObject(kMixerFile);
    if (!lib) {
        Log::Info(std::string("audio: cannot open ") + kMixerFile + " (" + SDL_GetError() + "), sound is silent");
        return false;
    }
    const bool all = Resolve(lib, "Mix_Init", m.Init) && Resolve(lib, "Mix_Quit", m.Quit) &&
                     Resolve(lib, "Mix_OpenAudio", m.OpenAudio) && Resolve(lib, "Mix_CloseAudio", m.CloseAudio) &&
                     Resolve(lib, "Mix_AllocateChannels", m.AllocateChannels) &&
                     Resolve(lib, "Mix_LoadWAV", m.LoadWAV) && Resolve(lib, "Mix_FreeChunk", m.FreeChunk) &&
                     Resolve(lib, "Mix_Volume", m.Volume) && Resolve(lib, "Mix_HaltChannel", m.HaltChannel) &&
                     Resolve(lib, "Mix_Playing", m.Playing) && Resolve(lib, "Mix_PlayChannel", m.PlayChannel);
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
