/*
 * Keeps CPU copies of texture pixels, so that repeated requests need no slow read back from the
 * renderer. Copies arrive through Adopt, when the caller already has the pixels, or through
 * PixelsOf, which reads them back on a miss; both store them with Insert. The map, the recency
 * list and the pixel total describe the same set of copies and must change together.
 */
#include "platform/gfx/TextureCopies.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace qb {

// Textures keep their marks, but with no entry left to match, the next PixelsOf reads them back
// again.
void TextureCopies::Drop() {
    copies_.clear();
    lru_.clear();
    pixels_ = 0;
}

bool TextureCopies::Copyable(SDL_Texture* tex, int& w, int& h) {
    Uint32 format = 0;
    int access = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    // The query fills w and h before they are tested, and the size_t product keeps large sizes
    // from overflowing int.
    return SDL_QueryTexture(tex, &format, &access, &w, &h) == 0 && format == SDL_PIXELFORMAT_ARGB8888 &&
           access == SDL_TEXTUREACCESS_STATIC && SDL_GetTextureBlendMode(tex, &mode) == 0 &&
           mode == SDL_BLENDMODE_BLEND && w > 0 && h > 0 && size_t(w) * size_t(h) <= kMaxPixels;
}

void TextureCopies::Adopt(SDL_Texture* tex, PainterSprite pixels) {
    int w = 0, h = 0;
    if (tex && Copyable(tex, w, h) && pixels.Width() == w && pixels.Height() == h && !pixels.IsMask())
        Insert(tex, std::move(pixels));
}

const PainterSprite* TextureCopies::PixelsOf(SDL_Renderer* renderer, SDL_Texture* tex) {
    int w = 0, h = 0;
    if (!Copyable(tex, w, h)) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(tex, &mode);
    // A texture freed and another made at its address has no mark (or another painter's).
    void* mark = SDL_GetTextureUserData(tex);
    auto it = copies_.find(tex);
    if (it != copies_.end() && mark && it->second.mark == mark && it->second.pixels.Width() == w &&
        it->second.pixels.Height() == h) {
        // Moving the node to the front leaves the stored iterator valid, so the entry needs no
        // update.
        lru_.splice(lru_.begin(), lru_, it->second.use);
        return &it->second.pixels;
    }
    // Read back through a scratch target: copied unblended and unmodulated, pixel for pixel.
    SDL_Texture* scratch = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!scratch) return nullptr;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(tex, &r, &g, &b);
    SDL_GetTextureAlphaMod(tex, &a);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    SDL_SetRenderTarget(renderer, scratch);
    // With blending off the copy overwrites every pixel of the scratch, so its undefined first
    // contents never show. Rows are packed: a width of 100 gives a pitch of 400 bytes.
    const bool ok = SDL_RenderCopy(renderer, tex, nullptr, nullptr) == 0 &&
                    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(scratch);
    SDL_SetTextureBlendMode(tex, mode);
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, a);
    // Checked only after the texture's blend mode and modulation are restored, so a failed read
    // leaves them as they were.
    if (!ok) return nullptr;
    return Insert(tex, PainterSprite::FromPixels(w, h, std::move(px)));
}

const PainterSprite* TextureCopies::Insert(SDL_Texture* tex, PainterSprite pixels) {
    // Shared by all instances and raised before use, so marks start at 1, are never null and
    // differ between instances.
    static uintptr_t serial = 0;
    const int w = pixels.Width(), h = pixels.Height();
    if (auto it = copies_.find(tex); it != copies_.end()) {
        pixels_ -= size_t(it->second.pixels.Width()) * size_t(it->second.pixels.Height());
        lru_.erase(it->second.use);
        copies_.erase(it);
    }
    const size_t n = size_t(w) * size_t(h);
    // Evicts from the least recently used end until the new copy fits. The size is subtracted
    // first, since it is read from the entry about to be erased.
    while (!copies_.empty() && pixels_ + n > kBudget) {
        pixels_ -= size_t(copies_[lru_.back()].pixels.Width()) * size_t(copies_[lru_.back()].pixels.Height());
        copies_.erase(lru_.back());
        lru_.pop_back();
    }
    lru_.push_front(tex);
    Copy& c = copies_[tex];
    c.pixels = std::move(pixels);
    // An opaque tag, never dereferenced: only compared with what the texture carries.
    c.mark = reinterpret_cast<void*>(++serial);  // NOLINT(performance-no-int-to-ptr)
    c.use = lru_.begin();
    pixels_ += n;
    SDL_SetTextureUserData(tex, c.mark);
    // Points into the stored entry, so it lasts only until that copy is replaced, evicted or
    // dropped.
    return &c.pixels;
}

}  // namespace qb
