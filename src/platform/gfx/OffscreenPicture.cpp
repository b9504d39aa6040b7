#include "platform/gfx/OffscreenPicture.h"

#include <SDL.h>

#include "platform/gfx/Painter.h"

namespace qb {

OffscreenPicture::~OffscreenPicture() { Drop(); }

void OffscreenPicture::Drop() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    renderer_ = nullptr;
    w_ = h_ = 0;
}

bool OffscreenPicture::Ensure(Painter& painter, int w, int h, std::uint64_t key, const std::function<void()>& paint) {
    if (w <= 0 || h <= 0) return false;
    if (texture_ && renderer_ == painter.Renderer() && w == w_ && h == h_ && key == key_) return true;
    if (!texture_ || renderer_ != painter.Renderer() || w != w_ || h != h_) {
        Drop();
        texture_ = SDL_CreateTexture(painter.Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!texture_) return false;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        renderer_ = painter.Renderer();
        w_ = w;
        h_ = h;
    }
    key_ = key;
    const float alpha = painter.GlobalAlpha();
    painter.SetGlobalAlpha(1);
    painter.BeginLayer(texture_, w, h);
    paint();
    painter.EndLayer();
    painter.SetGlobalAlpha(alpha);
    ++repaints;
    return true;
}

void OffscreenPicture::Draw(Painter& painter, RectF dst, float angleDeg, Color tint) const {
    if (texture_) painter.DrawTexture(texture_, dst, tint, angleDeg);
}

}  // namespace qb
