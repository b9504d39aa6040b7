#include "platform/gfx/ImageFiles.h"

#include <SDL.h>

#include <mutex>

#include "platform/LibraryLoader.h"

namespace qb {

namespace {
#if defined(__ANDROID__)
constexpr const char* kImageFile = "libSDL2_image.so";
#else
constexpr const char* kImageFile = "libSDL2_image-2.0.so.0";
#endif

struct ImageLibrary {
    SDL_Surface* (*Load)(const char*) = nullptr;
    SDL_Surface* (*LoadRW)(SDL_RWops*, int) = nullptr;
    int (*SavePNG)(SDL_Surface*, const char*) = nullptr;
};

const ImageLibrary* Library() {
    static ImageLibrary img;
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        void* lib = SDL_LoadObject(kImageFile);  // kept open for the life of the process
        ok = lib && LoadFunction(lib, "IMG_Load", img.Load) && LoadFunction(lib, "IMG_Load_RW", img.LoadRW) &&
             LoadFunction(lib, "IMG_SavePNG", img.SavePNG);
    });
    if (!ok) SDL_SetError("cannot open %s", kImageFile);
    return ok ? &img : nullptr;
}
}  // namespace

SDL_Surface* ImageFiles::Load(const std::string& path) {
    const ImageLibrary* img = Library();
    return img ? img->Load(path.c_str()) : nullptr;
}

SDL_Surface* ImageFiles::Load(SDL_RWops* rw) {
    const ImageLibrary* img = Library();
    if (img) return img->LoadRW(rw, 1);
    if (rw) SDL_RWclose(rw);
    return nullptr;
}

bool ImageFiles::SavePng(SDL_Surface* surface, const std::string& path) {
    const ImageLibrary* img = Library();
    return img && img->SavePNG(surface, path.c_str()) == 0;
}

}  // namespace qb
