/*
 * Paints a picture once through a caller's callback, then redraws it from whichever copy suits the
 * call. Ensure fills three copies: the target texture, its pixels read back to memory, and a
 * static texture made from those pixels. Draw takes the static texture when the picture is
 * upright, turns the pixels on the CPU when the painter exposes its surface, and otherwise leaves
 * the turning to the renderer. Ensure has to succeed first, since Draw does nothing without a
 * texture.
 */
#include "platform/gfx/OffscreenPicture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/gfx/Painter.h"

namespace qb {

OffscreenPicture::~OffscreenPicture() { Drop(); }

void OffscreenPicture::Drop() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (still_) SDL_DestroyTexture(still_);
    texture_ = still_ = nullptr;
    pixels_.clear();
    renderer_ = nullptr;
    w_ = h_ = 0;
}

// A new key alone reuses the texture and repaints it; a new size or renderer drops everything
// first, as a texture belongs to the renderer that made it.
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
    // The picture is painted at full opacity, or a fade in progress would be baked into it and
    // applied again at each draw.
    const float alpha = painter.GlobalAlpha();
    painter.SetGlobalAlpha(1);
    painter.BeginLayer(texture_, w, h);
    paint();
    // The read takes the current render target, so it must come before EndLayer. If it fails, the
    // empty vector makes Draw use the target texture.
    pixels_.assign(std::size_t(w) * std::size_t(h), 0);
    if (SDL_RenderReadPixels(painter.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), w * 4) != 0)
        pixels_.clear();
    painter.EndLayer();
    // Shapes blended onto the clear texture leave their edges' colour multiplied by their cover;
    // divide it out again so the picture blends as straight alpha.
    for (std::uint32_t& px : pixels_) {
        // A red edge pixel half covered is stored as alpha 128, red 128; (128 * 255 + 64) / 128
        // gives back 255. Alpha 0 has no colour to recover, and 255 needs no change.
        const std::uint32_t a = px >> 24;
        if (a == 0 || a == 255) continue;
        auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
        px = (a << 24) | (un((px >> 16) & 255) << 16) | (un((px >> 8) & 255) << 8) | un(px & 255);
    }
    if (still_) SDL_DestroyTexture(still_);
    still_ = nullptr;
    if (!pixels_.empty()) {
        // Unturned, a static copy goes the painter's fastest way (its pixels kept beside the screen).
        still_ = SDL_CreateTexture(painter.Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        // Failing to make this copy is no error: Draw then passes on to the other two ways.
        if (still_) {
            SDL_UpdateTexture(still_, nullptr, pixels_.data(), w * 4);
            SDL_SetTextureBlendMode(still_, SDL_BLENDMODE_BLEND);
        }
    }
    painter.SetGlobalAlpha(alpha);
    ++repaints;
    return true;
}

void OffscreenPicture::Draw(Painter& painter, RectF dst, float angleDeg, Color tint) const {
    if (!texture_) return;
    if (still_ && std::fabs(angleDeg) < 0.01f) {
        painter.DrawTexture(still_, dst, tint);
        return;
    }
    // DrawTurned takes an alpha but no colour, so a coloured tint goes to the renderer.
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255;
    if (plain && DrawTurned(painter, dst, angleDeg, tint.a / 255.0f)) return;
    painter.DrawTexture(texture_, dst, tint, angleDeg);
}

// False means nothing was drawn and the caller must use the renderer; true includes the case where
// nothing would be visible.
bool OffscreenPicture::DrawTurned(Painter& painter, RectF dst, float angleDeg, float alpha) const {
    // The loop below turns but does not scale, so dst must match the picture to within half a
    // pixel.
    if (pixels_.empty() || std::fabs(dst.w - float(w_)) > 0.5f || std::fabs(dst.h - float(h_)) > 0.5f) return false;
    SDL_Surface* target = nullptr;
    PixelRect clip;
    if (!painter.DirectPixels(target, clip)) return false;
    alpha *= painter.GlobalAlpha();
    if (alpha <= 0 || clip.Empty()) return true;
    // 256 stands for full opacity, so the shift by 8 below is exact: at alpha 0.5, fade is 128 and
    // a pixel alpha of 200 becomes 100.
    const std::uint32_t fade = std::uint32_t(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 256));
    // Every screen pixel of the turned square takes the picture's pixel under its centre, found by
    // turning back (bilinear between the four nearest).
    const Vec2 c = dst.Center();
    const float radius = 0.5f * float(std::min(w_, h_));
    // A turned rectangle reaches as far as half its diagonal: 25 for a 30 x 40 picture.
    const float half = disc ? radius : 0.5f * std::sqrt(float(w_) * float(w_) + float(h_) * float(h_));
    const int x0 = std::max(clip.x0, int(std::floor(c.x - half))), x1 = std::min(clip.x1, int(std::ceil(c.x + half)));
    const int y0 = std::max(clip.y0, int(std::floor(c.y - half))), y1 = std::min(clip.y1, int(std::ceil(c.y + half)));
    const float r = angleDeg * kPi / 180.0f, cs = std::cos(r), sn = std::sin(r);
    const float sx0 = 0.5f * float(w_), sy0 = 0.5f * float(h_);
    constexpr int kOne = 1 << 16;
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                     std::ptrdiff_t(y) * target->pitch);
        const float dy = float(y) + 0.5f - c.y;
        int rx0 = x0, rx1 = x1;
        if (disc) {
            // Half the chord of the disc at this row: radius 10 and dy 6 give a span of 8.
            const float span2 = radius * radius - dy * dy;
            if (span2 <= 0) continue;
            const float span = std::sqrt(span2);
            rx0 = std::max(x0, int(std::floor(c.x - span)));
            rx1 = std::min(x1, int(std::ceil(c.x + span)));
        }
        // Source position of this row's first pixel centre and its step along the row, less half a
        // pixel so that the bilinear weights start at the pixel centres.
        const float dx = float(rx0) + 0.5f - c.x;
        // 16.16 fixed point. Unturned and 20 wide, dx = -9.5 gives -9.5 + 10 - 0.5 = 0, exactly
        // source column 0.
        int u = int(std::lround((cs * dx + sn * dy + sx0 - 0.5f) * kOne));
        int v = int(std::lround((-sn * dx + cs * dy + sy0 - 0.5f) * kOne));
        const int du = int(std::lround(cs * kOne)), dv = int(std::lround(-sn * kOne));
        for (int x = rx0; x < rx1; ++x, u += du, v += dv) {
            const int iu = u >> 16, iv = v >> 16;
            // The blend also reads the next column and row, so the last of each cannot be a
            // starting point; this keeps the reads inside pixels_.
            if (iu < 0 || iv < 0 || iu >= w_ - 1 || iv >= h_ - 1) continue;
            const std::uint32_t fu = std::uint32_t(u & 0xffff) >> 8, fv = std::uint32_t(v & 0xffff) >> 8;
            const std::uint32_t* p = pixels_.data() + std::size_t(iv) * std::size_t(w_) + std::size_t(iu);
            const std::uint32_t p00 = p[0], p01 = p[1], p10 = p[w_], p11 = p[w_ + 1];
            if ((p00 | p01 | p10 | p11) >> 24 == 0) continue;
            if (p00 == p01 && p00 == p10 && p00 == p11 && p00 >> 24 == 255 && fade >= 256) {
                row[x] = p00;  // inside a flat, solid area: nothing to mix
                continue;
            }
            // With fu = 64 and fv = 128 the weights are 24576, 8192, 24576 and 8192. As they sum
            // to 65536, the shift by 16 in mix yields a byte.
            const std::uint32_t w00 = (256 - fu) * (256 - fv), w01 = fu * (256 - fv), w10 = (256 - fu) * fv,
                                w11 = fu * fv;  // sum 65536
            auto mix = [&](int shift) {
                return ((((p00 >> shift) & 255) * w00 + ((p01 >> shift) & 255) * w01 + ((p10 >> shift) & 255) * w10 +
                         ((p11 >> shift) & 255) * w11) >>
                        16);
            };
            std::uint32_t a = mix(24);
            if (fade < 256) a = a * fade >> 8;
            if (a == 0) continue;
            const std::uint32_t sr = mix(16), sg = mix(8), sb = mix(0);
            const std::uint32_t d = row[x];
            if (a >= 255) {
                row[x] = 0xff000000u | (sr << 16) | (sg << 8) | sb;
                continue;
            }
            // Source over destination: 200 at alpha 51 over 100 gives (200 * 51 + 100 * 204) / 255
            // = 120.
            const std::uint32_t na = 255 - a;
            const std::uint32_t orr = (sr * a + ((d >> 16) & 255) * na) / 255,
                                og = (sg * a + ((d >> 8) & 255) * na) / 255, ob = (sb * a + (d & 255) * na) / 255,
                                oa = std::min<std::uint32_t>(255, a + ((d >> 24) * na) / 255);
            row[x] = (oa << 24) | (orr << 16) | (og << 8) | ob;
        }
    }
    return true;
}

}  // namespace qb
