#pragma once
#include <string>

struct SDL_Surface;
struct SDL_RWops;

namespace qb {

// Picture files through SDL_image, which is opened the first time a picture file is read or a
// screenshot written: the game draws its own pictures, so a start does not load SDL_image and
// the TIFF, WebP and JPEG libraries it brings. Without the library every call fails with an
// SDL error set, as for a broken file.
class ImageFiles {
public:
    static SDL_Surface* Load(const std::string& path);
    // Reads from `rw` and closes it, also when the picture cannot be read.
    static SDL_Surface* Load(SDL_RWops* rw);
    static bool SavePng(SDL_Surface* surface, const std::string& path);
};

}  // namespace qb
