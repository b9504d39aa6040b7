#include "platform/net/CurlLibrary.h"

#include <SDL_loadso.h>

#include <mutex>
#include <string>

#include "platform/Log.h"

namespace qb {

namespace {
#if defined(__ANDROID__)
constexpr const char* kCurlFile = "libcurl.so";
#else
constexpr const char* kCurlFile = "libcurl.so.4";
#endif

template <class F>
bool Resolve(void* lib, const char* name, F& fn) {
    fn = reinterpret_cast<F>(SDL_LoadFunction(lib, name));
    return fn != nullptr;
}

bool Open(CurlLibrary& c) {
    void* lib = SDL_LoadObject(kCurlFile);
    if (!lib) {
        Log::Warning(std::string("network: cannot open ") + kCurlFile + ": " + SDL_GetError());
        return false;
    }
    const bool all =
        Resolve(lib, "curl_global_init", c.global_init) && Resolve(lib, "curl_easy_init", c.easy_init) &&
        Resolve(lib, "curl_easy_setopt", c.easy_setopt) && Resolve(lib, "curl_easy_perform", c.easy_perform) &&
        Resolve(lib, "curl_easy_getinfo", c.easy_getinfo) && Resolve(lib, "curl_easy_strerror", c.easy_strerror) &&
        Resolve(lib, "curl_easy_cleanup", c.easy_cleanup) && Resolve(lib, "curl_slist_append", c.slist_append) &&
        Resolve(lib, "curl_slist_free_all", c.slist_free_all);
    if (!all) {
        Log::Warning(std::string("network: ") + kCurlFile + " lacks a function the game uses");
        SDL_UnloadObject(lib);
        return false;
    }
    // Kept open for the life of the process: requests may still run while the game quits.
    return c.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}
}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    static CurlLibrary curl;
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = Open(curl); });
    return ok ? &curl : nullptr;
}

}  // namespace qb
