/*
 * Reads and writes picture files by calling SDL_image through function pointers looked up at run
 * time. The public methods first ask Library() for the table of pointers; null means that the
 * library could not be opened and that an SDL error is set, and they pass this on as an ordinary
 * failure.
 */
#include "platform/gfx/ImageFiles.h"

#include <SDL.h>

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

bool Open(ImageLibrary& img) {
    return OpenLibrary(kImageFile, "pictures are neither read nor written", [&img](void* lib) {
               return LoadFunction(lib, "IMG_Load", img.Load) && LoadFunction(lib, "IMG_Load_RW", img.LoadRW) &&
                      LoadFunction(lib, "IMG_SavePNG", img.SavePNG);
           }) != nullptr;
}

const ImageLibrary* Library() {
    const ImageLibrary* img = OpenOnce(Open);
    if (!img) SDL_SetError("cannot open %s", kImageFile);
    return img;
}
}  // namespace

SDL_Surface* ImageFiles::Load(const std::string& path) {
    const ImageLibrary* img = Library();
    return img ? img->Load(path.c_str()) : nullptr;
}

SDL_Surface* ImageFiles::Load(SDL_RWops* rw) {
    const ImageLibrary* img = Library();
    // The 1 makes SDL_image close rw itself, also on failure; without the library the next line
    // has to do it.
    if (img) return img->LoadRW(rw, 1);
    if (rw) SDL_RWclose(rw);
    return nullptr;
}

bool ImageFiles::SavePng(SDL_Surface* surface, const std::string& path) {
    const ImageLibrary* img = Library();
    return img && img->SavePNG(surface, path.c_str()) == 0;
}

}  // namespace qb
