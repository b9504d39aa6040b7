/*
 * Opens a shared library and keeps it only when the caller's lookups all succeed; otherwise it
 * logs why and returns null, so a half-usable library is unloaded again.
 */
#include "platform/LibraryLoader.h"

#include <string>

#include "platform/Log.h"

namespace qb {

void* OpenLibrary(const char* file, const char* without, const std::function<bool(void*)>& bind) {
    void* lib = SDL_LoadObject(file);
    if (!lib) {
        Log::Warning(std::string("cannot open ") + file + " (" + SDL_GetError() + "), " + without);
        return nullptr;
    }
    if (!bind(lib)) {
        Log::Warning(std::string(file) + " lacks a function the game uses, " + without);
        SDL_UnloadObject(lib);
        return nullptr;
    }
    return lib;
}

}  // namespace qb
