/*
 * Fills the table of SDL_mixer functions at run time, by name. Get goes through OpenOnce, which
 * runs Open a single time and remembers its outcome, so a failure is not retried.
 */
#include "platform/MixerLibrary.h"

#include <SDL_loadso.h>

#include "platform/LibraryLoader.h"

namespace qb {

namespace {
#if defined(__ANDROID__)
constexpr const char* kMixerFile = "libSDL2_mixer.so";
#else
constexpr const char* kMixerFile = "libSDL2_mixer-2.0.so.0";
#endif

bool Open(MixerLibrary& m) {
    // The chain stops at the first missing function and leaves the later pointers null. Such a
    // partly filled table does not reach callers, since OpenOnce returns null when Open fails.
    return OpenLibrary(kMixerFile, "sound is silent", [&m](void* lib) {
               return LoadFunction(lib, "Mix_Init", m.Init) && LoadFunction(lib, "Mix_Quit", m.Quit) &&
                      LoadFunction(lib, "Mix_OpenAudio", m.OpenAudio) &&
                      LoadFunction(lib, "Mix_CloseAudio", m.CloseAudio) &&
                      LoadFunction(lib, "Mix_AllocateChannels", m.AllocateChannels) &&
                      LoadFunction(lib, "Mix_LoadWAV", m.LoadWAV) && LoadFunction(lib, "Mix_FreeChunk", m.FreeChunk) &&
                      LoadFunction(lib, "Mix_Volume", m.Volume) &&
                      LoadFunction(lib, "Mix_HaltChannel", m.HaltChannel) &&
                      LoadFunction(lib, "Mix_Playing", m.Playing) &&
                      LoadFunction(lib, "Mix_PlayChannel", m.PlayChannel);
           }) != nullptr;
}
}  // namespace

const MixerLibrary* MixerLibrary::Get() { return OpenOnce(Open); }

}  // namespace qb
