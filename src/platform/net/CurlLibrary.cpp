#include "platform/net/CurlLibrary.h"

#include <SDL_loadso.h>

#include <mutex>
#include <string>

#include "platform/LibraryLoader.h"
#include "platform/Log.h"

namespace qb {

namespace {
#if defined(__ANDROID__)
constexpr const char* kCurlFile = "libcurl.so";
#else
constexpr const char* kCurlFile = "libcurl.so.4";
#endif

bool Open(CurlLibrary& c) {
    void* lib = SDL_LoadObject(kCurlFile);
    if (!lib) {
        Log::Warning(std::string("network: cannot open ") + kCurlFile + ": " + SDL_GetError());
        return false;
    }
    const bool all = LoadFunction(lib, "curl_global_init", c.global_init) &&
                     LoadFunction(lib, "curl_easy_init", c.easy_init) &&
                     LoadFunction(lib, "curl_easy_setopt", c.easy_setopt) &&
                     LoadFunction(lib, "curl_easy_perform", c.easy_perform) &&
                     LoadFunction(lib, "curl_easy_getinfo", c.easy_getinfo) &&
                     LoadFunction(lib, "curl_easy_strerror", c.easy_strerror) &&
                     LoadFunction(lib, "curl_easy_cleanup", c.easy_cleanup) &&
                     LoadFunction(lib, "curl_slist_append", c.slist_append) &&
                     LoadFunction(lib, "curl_slist_free_all", c.slist_free_all);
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
