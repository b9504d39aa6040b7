#pragma once
#include <SDL_loadso.h>

namespace qb {

// Sets `fn` to the function `name` of a library opened with SDL_LoadObject; false when the
// library has no such function.
template <class F>
bool LoadFunction(void* library, const char* name, F& fn) {
    fn = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return fn != nullptr;
}

}  // namespace qb
