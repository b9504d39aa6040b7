#include "platform/gfx/ShapeSpriteCache.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>

#include "platform/gfx/KeptPictures.h"

namespace qb {

namespace {

constexpr float kSubpixelSteps = 4.0f;

float QuantizedFraction(float v) { return std::round((v - std::floor(v)) * kSubpixelSteps) / kSubpixelSteps; }

}  // namespace

void ShapeSpriteCache::SetKept(KeptPictures* kept) {
    if (kept_) kept_->SetSource(KeptPictures::Kind::Sprite, {});
    kept_ = kept;
    // The pixels of the sprites made are copied only when the file is written.
    if (kept_)
        kept_->SetSource(KeptPictures::Kind::Sprite, [this](std::string_view key, std::string& out) {
            auto it = sprites_.find(std::string(key));
            if (it == sprites_.end()) return false;
            it->second.pixels.AppendTo(out);
            return true;
        });
}

void ShapeSpriteCache::Drop() {
    for (auto& [key, sprite] : sprites_) {
        if (kept_) kept_->Losing(KeptPictures::Kind::Sprite, key);
        if (sprite.tex) SDL_DestroyTexture(sprite.tex);
    }
    sprites_.clear();
    lru_.clear();
    spritePixels_ = 0;
}

std::string ShapeSpriteCache::Key(char kind, Vec2 pos, std::initializer_list<float> params,
                                  std::initializer_list<Color> colours) {
    std::string k(1, kind);
    auto put = [&k](const void* p, size_t n) { k.append(static_cast<const char*>(p), n); };
    const float fx = QuantizedFraction(pos.x), fy = QuantizedFraction(pos.y);
    put(&fx, sizeof fx);
    put(&fy, sizeof fy);
    for (float f : params) put(&f, sizeof f);
    // The colours come faded already: the global alpha needs no place of its own (and a mask, whose
    // colours are applied as it is put down, stays the same through a fade).
    for (const Color& c : colours) put(&c, sizeof c);
    return k;
}

std::string ShapeSpriteCache::PointsKey(char kind, const std::vector<Vec2>& pts, std::initializer_list<float> params,
                                        Color colour, RectF& box) {
    box = {pts[0].x, pts[0].y, 0, 0};
    for (const Vec2& p : pts) {
        const float l = std::min(box.x, p.x), t = std::min(box.y, p.y);
        box = {l, t, std::max(box.Right(), p.x) - l, std::max(box.Bottom(), p.y) - t};
    }
    // The key holds every point relative to the box's corner, quantised so that the same shape
    // moved by a scroll keeps its key despite float rounding.
    std::string key = Key(kind, {box.x, box.y}, params, {colour});
    for (const Vec2& p : pts) {
        const int32_t rel[2] = {int32_t(std::lround((p.x - box.x) * 64)), int32_t(std::lround((p.y - box.y) * 64))};
        key.append(reinterpret_cast<const char*>(rel), sizeof rel);
    }
    return key;
}

int ShapeSpriteCache::Place(const std::string& key, Vec2 anchor, RectF bounds, RectF clip, Placement& out) {
    // Where the shape is drawn: its anchor moved onto the quarter-pixel grid.
    const Vec2 shift{(anchor.x - std::floor(anchor.x)) - QuantizedFraction(anchor.x),
                     (anchor.y - std::floor(anchor.y)) - QuantizedFraction(anchor.y)};
    // A shape that fits a sprite is painted whole, so the sprite still serves when the shape moves
    // (scrolling); of a bigger one only the part that can show is painted.
    const RectF whole = bounds.Translated(-shift);
    const RectF visible = whole.Intersect(clip);
    if (visible.Empty()) return 0;
    const RectF placed = size_t(whole.w + 2) * size_t(whole.h + 2) <= kMaxSpritePixels ? whole : visible;
    const int bx = int(std::floor(placed.x)), by = int(std::floor(placed.y));
    const int bw = int(std::ceil(placed.Right())) - bx, bh = int(std::ceil(placed.Bottom())) - by;
    if (bw <= 0 || bh <= 0 || size_t(bw) * size_t(bh) > kMaxSpritePixels) return -1;
    // The key also says which part of the shape the sprite holds.
    const int window[4] = {bx - int(std::floor(anchor.x)), by - int(std::floor(anchor.y)), bw, bh};
    out.x = bx;
    out.y = by;
    out.w = bw;
    out.h = bh;
    out.origin = {float(bx) + shift.x, float(by) + shift.y};
    out.key = key + std::string(reinterpret_cast<const char*>(window), sizeof window);
    return 1;
}

ShapeSpriteCache::Sprite& ShapeSpriteCache::Find(const Placement& p, const std::function<PainterSprite()>& make,
                                                 Sprite& scratch) {
    auto it = sprites_.find(p.key);
    if (it != sprites_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second.use);
        return it->second;
    }
    if (!enabled_) {
        scratch.pixels = make();
        return scratch;
    }
    const size_t px = size_t(p.w) * size_t(p.h);
    while (!sprites_.empty() && spritePixels_ + px > kSpriteBudget) Evict();
    lru_.push_front(p.key);
    Sprite& s = sprites_[p.key];
    std::optional<std::span<const uint8_t>> kept;
    if (kept_) kept = kept_->Find(KeptPictures::Kind::Sprite, p.key);
    if (!kept || !PainterSprite::Read(*kept, kMaxSpritePixels, s.pixels) || s.pixels.Width() != p.w ||
        s.pixels.Height() != p.h) {
        s.pixels = make();
        if (kept_ && kept_->Recording()) kept_->KeepLater(KeptPictures::Kind::Sprite, p.key, s.pixels.ByteSize());
    }
    s.use = lru_.begin();
    spritePixels_ += px;
    return s;
}

SDL_Texture* ShapeSpriteCache::TextureOf(SDL_Renderer* renderer, Sprite& s) {
    if (s.tex || s.pixels.IsMask()) return s.tex;
    const int w = s.pixels.Width(), h = s.pixels.Height();
    s.tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!s.tex) return nullptr;
    SDL_UpdateTexture(s.tex, nullptr, s.pixels.Pixels().data(), w * 4);
    SDL_SetTextureBlendMode(s.tex, SDL_BLENDMODE_BLEND);
    return s.tex;
}

void ShapeSpriteCache::Evict() {
    if (kept_) kept_->Losing(KeptPictures::Kind::Sprite, lru_.back());
    auto it = sprites_.find(lru_.back());
    spritePixels_ -= size_t(it->second.pixels.Width()) * size_t(it->second.pixels.Height());
    if (it->second.tex) SDL_DestroyTexture(it->second.tex);
    sprites_.erase(it);
    lru_.pop_back();
}

}  // namespace qb
