/*
 * Loads libcurl at run time, fills a table of function pointers from it and runs curl's global
 * initialisation. A null result from Get() covers both a library that did not open and an
 * initialisation that failed, so a caller needs just one check.
 */
#include "platform/net/CurlLibrary.h"

#include <SDL_loadso.h>

#include "platform/LibraryLoader.h"

namespace qb {

namespace {
#if defined(__ANDROID__)
constexpr const char* kCurlFile = "libcurl.so";
#else
constexpr const char* kCurlFile = "libcurl.so.4";
#endif

bool Open(CurlLibrary& c) {
    // Each symbol must resolve: the && chain stops at the first one missing and the lambda returns
    // false.
    void* handle = OpenLibrary(kCurlFile, "the game plays offline", [&c](void* lib) {
        return LoadFunction(lib, "curl_global_init", c.global_init) &&
               LoadFunction(lib, "curl_easy_init", c.easy_init) &&
               LoadFunction(lib, "curl_easy_setopt", c.easy_setopt) &&
               LoadFunction(lib, "curl_easy_perform", c.easy_perform) &&
               LoadFunction(lib, "curl_easy_getinfo", c.easy_getinfo) &&
               LoadFunction(lib, "curl_easy_strerror", c.easy_strerror) &&
               LoadFunction(lib, "curl_easy_cleanup", c.easy_cleanup) &&
               LoadFunction(lib, "curl_slist_append", c.slist_append) &&
               LoadFunction(lib, "curl_slist_free_all", c.slist_free_all);
    });
    // Kept open for the life of the process: requests may still run while the game quits.
    return handle && c.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}
}  // namespace

const CurlLibrary* CurlLibrary::Get() { return OpenOnce(Open); }

}  // namespace qb
