#include "platform/gfx/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <utility>

namespace qb {

namespace {

// Used when the game's own fonts folder does not hold the requested font.
constexpr const char* kSystemFallback = "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf";

bool Readable(const std::string& path) {
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (!f) return false;
    SDL_RWclose(f);
    return true;
}

std::string SizeKey(const std::string& font, int px) { return font + '\x1f' + std::to_string(px); }

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string fontsDir)
    : renderer_(renderer), fontsDir_(std::move(fontsDir)) {
    if (TTF_Init() == 0)
        ttfOwned_ = true;
    else
        SDL_Log("TextRenderer: TTF_Init failed: %s", TTF_GetError());
}

TextRenderer::~TextRenderer() {
    DropTextures();
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    if (ttfOwned_) TTF_Quit();
}

std::string TextRenderer::Resolve(const std::string& font) const {
    if (!font.empty() && font[0] == '/') return Readable(font) ? font : std::string();
    const std::string base = fontsDir_.empty() ? std::string() : fontsDir_ + "/";
    for (const char* ext : {"", ".ttf", ".otf"}) {
        const std::string p = base + font + ext;
        if (Readable(p)) return p;
    }
    return std::string();
}

bool TextRenderer::HasFont(const std::string& font) { return Font(font, 16) != nullptr; }

TTF_Font* TextRenderer::Font(const std::string& font, int pxSize) {
    if (pxSize <= 0) return nullptr;
    const std::string key = SizeKey(font, pxSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxOpenFonts) {
        // Many sizes in use (labels that shrink to fit): start over rather than grow without end.
        for (auto& [k, open] : fonts_)
            if (open) TTF_CloseFont(open);
        fonts_.clear();
    }
    std::string path = Resolve(font);
    if (path.empty()) {
        if (warned_.insert(font).second)
            SDL_Log("TextRenderer: font '%s' not found in '%s', using %s", font.c_str(), fontsDir_.c_str(),
                    kSystemFallback);
        path = kSystemFallback;
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), pxSize);
    if (!f) {
        SDL_Log("TextRenderer: cannot open %s: %s", path.c_str(), TTF_GetError());
    } else {
        // Our strings arrive shaped and in visual order: never let HarfBuzz reorder or re-join them.
        TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(f, "Zyyy");
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        TTF_SetFontKerning(f, 1);
    }
    fonts_[key] = f;  // a failure is remembered too, so it is logged once
    return f;
}

float TextRenderer::MeasureWidth(const std::string& utf8, const std::string& font, int pxSize) {
    if (utf8.empty()) return 0.0f;
    std::string key = std::to_string(pxSize) + '\x1f' + font + '\x1f' + utf8;
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    TTF_Font* f = Font(font, pxSize);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) w = 0;
    if (widths_.size() > 8192) widths_.clear();
    widths_.emplace(std::move(key), float(w));
    return float(w);
}

float TextRenderer::LineHeight(const std::string& font, int pxSize) {
    TTF_Font* f = Font(font, pxSize);
    return f ? float(TTF_FontLineSkip(f)) : 0.0f;
}

float TextRenderer::Ascent(const std::string& font, int pxSize) {
    TTF_Font* f = Font(font, pxSize);
    return f ? float(TTF_FontAscent(f)) : 0.0f;
}

float TextRenderer::TextHeight(const std::string& font, int pxSize) {
    TTF_Font* f = Font(font, pxSize);
    return f ? float(TTF_FontHeight(f)) : 0.0f;
}

SDL_Texture* TextRenderer::LineTexture(const std::string& utf8, const std::string& font, int pxSize, int* w, int* h) {
    if (w) *w = 0;
    if (h) *h = 0;
    if (utf8.empty() || !renderer_) return nullptr;
    std::string key = std::to_string(pxSize) + '\x1f' + font + '\x1f' + utf8;
    if (auto it = index_.find(key); it != index_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        const Entry& e = *it->second;
        if (w) *w = e.w;
        if (h) *h = e.h;
        return e.tex;
    }
    TTF_Font* f = Font(font, pxSize);
    if (!f) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        SDL_Log("TextRenderer: rendering failed: %s", TTF_GetError());
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    const int tw = s->w, th = s->h;
    SDL_FreeSurface(s);
    if (!tex) {
        SDL_Log("TextRenderer: texture failed: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    lru_.push_front(Entry{key, tex, tw, th});
    index_.emplace(std::move(key), lru_.begin());
    cachedPixels_ += size_t(tw) * size_t(th);
    Evict();
    if (w) *w = tw;
    if (h) *h = th;
    return tex;
}

void TextRenderer::Evict() {
    // Never evicts the entry just added (the front).
    while (lru_.size() > 1 && (lru_.size() > maxTextures_ || cachedPixels_ > maxPixels_)) {
        Entry& e = lru_.back();
        cachedPixels_ -= size_t(e.w) * size_t(e.h);
        SDL_DestroyTexture(e.tex);
        index_.erase(e.key);
        lru_.pop_back();
    }
}

void TextRenderer::SetCacheLimits(std::size_t maxTextures, std::size_t maxPixels) {
    maxTextures_ = std::max<std::size_t>(1, maxTextures);
    maxPixels_ = maxPixels;
    Evict();
}

void TextRenderer::DropTextures() {
    for (Entry& e : lru_) SDL_DestroyTexture(e.tex);
    lru_.clear();
    index_.clear();
    cachedPixels_ = 0;
}

void TextRenderer::SetRenderer(SDL_Renderer* renderer) {
    DropTextures();
    renderer_ = renderer;
}

}  // namespace qb
