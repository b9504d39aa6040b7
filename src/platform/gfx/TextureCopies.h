#pragma once
// The pixels of textures the Painter draws straight into a headless screen: read back once from
// the renderer and kept while the texture stays the same. A texture is known again by a mark in
// its user data, so one freed and another made at its address is read anew.
#include <cstddef>
#include <list>
#include <unordered_map>

#include "platform/gfx/PainterSprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace qb {

class TextureCopies {
public:
    static constexpr std::size_t kMaxPixels = 600u * 600u;      // larger textures are left to SDL
    static constexpr std::size_t kBudget = 2u * 1024u * 1024u;  // texture pixels kept (8 MB)

    // The kept pixels of a static, blended ARGB texture, or nullptr for any other.
    const PainterSprite* PixelsOf(SDL_Renderer* renderer, SDL_Texture* tex);
    // Kept as the pixels of `tex` without reading them back: the texture was just made of them.
    void Adopt(SDL_Texture* tex, PainterSprite pixels);
    void Drop();

private:
    static bool Copyable(SDL_Texture* tex, int& w, int& h);
    const PainterSprite* Insert(SDL_Texture* tex, PainterSprite pixels);

    struct Copy {
        PainterSprite pixels;
        void* mark = nullptr;  // the texture's user data while it is the texture these pixels are of
        std::list<SDL_Texture*>::iterator use;
    };
    std::unordered_map<SDL_Texture*, Copy> copies_;
    std::list<SDL_Texture*> lru_;  // most recently drawn first
    std::size_t pixels_ = 0;
};

}  // namespace qb
