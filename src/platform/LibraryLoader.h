#pragma once
#include <SDL_loadso.h>

#include <functional>
#include <mutex>

namespace qb {

// Sets `fn` to the function `name` of a library opened with SDL_LoadObject; false when the
// library has no such function.
template <class F>
bool LoadFunction(void* library, const char* name, F& fn) {
    fn = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return fn != nullptr;
}

// Opens the library `file` and lets `bind` look up the functions the game uses in it (with
// LoadFunction). When the file or one of those functions is missing it logs one line, saying
// `without` (what the game does then), and returns null. The library stays open for the life of
// the process.
void* OpenLibrary(const char* file, const char* without, const std::function<bool(void*)>& bind);

// The one table of functions of type L, filled by `open` on the first call (later and concurrent
// calls wait for it); null when it could not be filled.
template <class L>
const L* OpenOnce(bool (*open)(L&)) {
    static L table;
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [open] { ok = open(table); });
    return ok ? &table : nullptr;
}

}  // namespace qb
