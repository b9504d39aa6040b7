#include "platform/gfx/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/gfx/TextRuns.h"
#include "platform/gfx/TtfLibrary.h"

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

// Each run shapes with its own direction and script.
void Prepare(const TtfLibrary& ttf, TTF_Font* f, const TextRun& run) {
    ttf.SetFontDirection(f, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    ttf.SetFontScriptName(f, run.script.c_str());
}

int RunWidth(const TtfLibrary& ttf, TTF_Font* f, const TextRun& run) {
    Prepare(ttf, f, run);
    int w = 0, h = 0;
    if (ttf.SizeUTF8(f, run.text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// One display line as the font draws it: the runs side by side from the left, white on
// transparent. nullptr when nothing is drawn.
SDL_Surface* RenderRuns(const TtfLibrary& ttf, TTF_Font* f, const std::vector<TextRun>& runs) {
    const SDL_Color white{255, 255, 255, 255};
    if (runs.size() == 1) {
        Prepare(ttf, f, runs[0]);
        return ttf.RenderUTF8_Blended(f, runs[0].text.c_str(), white);
    }
    std::vector<SDL_Surface*> parts;
    int width = 0, height = ttf.FontHeight(f);
    for (const TextRun& run : runs) {
        SDL_Surface* s = nullptr;
        if (RunWidth(ttf, f, run) > 0) {
            Prepare(ttf, f, run);
            s = ttf.RenderUTF8_Blended(f, run.text.c_str(), white);
        }
        if (s) {
            width += s->w;
            height = std::max(height, s->h);
        }
        parts.push_back(s);
    }
    SDL_Surface* out =
        width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    int x = 0;
    for (SDL_Surface* s : parts) {
        if (!s) continue;
        if (out) {
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_Rect dst{x, 0, s->w, s->h};
            SDL_BlitSurface(s, nullptr, out, &dst);
        }
        x += s->w;
        SDL_FreeSurface(s);
    }
    if (out) SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    return out;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string fontsDir)
    : renderer_(renderer), fontsDir_(std::move(fontsDir)) {}

const TtfLibrary* TextRenderer::Ttf() {
    // SDL_ttf is started at the first text, so that its library has had the start-up to open.
    if (!ttfTried_) {
        ttfTried_ = true;
        ttf_ = TtfLibrary::Get();
        if (ttf_ && ttf_->Init() != 0) {
            SDL_Log("TextRenderer: TTF_Init failed: %s", TTF_GetError());
            ttf_ = nullptr;
        }
    }
    return ttf_;
}

TextRenderer::~TextRenderer() {
    DropTextures();
    for (auto& [key, open] : fonts_)
        if (open.font) ttf_->CloseFont(open.font);
    fonts_.clear();
    if (ttf_) ttf_->Quit();
}

std::string TextRenderer::Resolve(const std::string& font) const {
    if (!font.empty() && font[0] == '/') return Readable(font) ? font : std::string();
    const std::string base = fontsDir_.empty() ? std::string() : fontsDir_ + "/";
    for (const char* ext : {"", ".ttf", ".otf"}) {
        std::string p = base + font + ext;
        if (Readable(p)) return p;
    }
    return std::string();
}

bool TextRenderer::HasFont(const std::string& font) { return Font(font, 16) != nullptr; }

TTF_Font* TextRenderer::Font(const std::string& font, int pxSize) {
    const TtfLibrary* ttf = Ttf();
    if (pxSize <= 0 || !ttf) return nullptr;
    if (auto it = fonts_.find(font); it != fonts_.end()) {
        OpenFont& open = it->second;
        if (open.font && open.size != pxSize) {
            if (ttf->SetFontSize(open.font, pxSize) != 0) {
                SDL_Log("TextRenderer: cannot size %s at %d: %s", font.c_str(), pxSize, TTF_GetError());
                open.size = 0;
                return nullptr;
            }
            open.size = pxSize;
        }
        return open.font;
    }
    if (fonts_.size() >= kMaxOpenFonts) {
        // Many font names in use: start over rather than grow without end.
        for (auto& [k, open] : fonts_)
            if (open.font) ttf->CloseFont(open.font);
        fonts_.clear();
    }
    std::string path = Resolve(font);
    if (path.empty()) {
        if (warned_.insert(font).second)
            SDL_Log("TextRenderer: font '%s' not found in '%s', using %s", font.c_str(), fontsDir_.c_str(),
                    kSystemFallback);
        path = kSystemFallback;
    }
    std::size_t size = 0;
    std::shared_ptr<void> bytes(SDL_LoadFile(path.c_str(), &size), SDL_free);
    SDL_RWops* rw = bytes ? SDL_RWFromConstMem(bytes.get(), static_cast<int>(size)) : nullptr;
    TTF_Font* f = rw ? ttf->OpenFontRW(rw, 1, pxSize) : nullptr;
    if (!f) {
        SDL_Log("TextRenderer: cannot open %s: %s", path.c_str(), TTF_GetError());
    } else {
        ttf->SetFontHinting(f, TTF_HINTING_LIGHT);
        ttf->SetFontKerning(f, 1);
    }
    fonts_[font] = {f, pxSize, f ? std::move(bytes) : nullptr};  // a failure is remembered too, so it is logged once
    return f;
}

float TextRenderer::MeasureWidth(const std::string& utf8, const std::string& font, int pxSize) {
    if (utf8.empty()) return 0.0f;
    std::string key = std::to_string(pxSize) + '\x1f' + font + '\x1f' + utf8;
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    TTF_Font* f = Font(font, pxSize);
    int w = 0;
    if (f)
        for (const TextRun& run : TextRuns::Split(utf8)) w += RunWidth(*ttf_, f, run);
    if (widths_.size() > 8192) widths_.clear();
    widths_.emplace(std::move(key), float(w));
    return float(w);
}

float TextRenderer::LineHeight(const std::string& font, int pxSize) {
    TTF_Font* f = Font(font, pxSize);
    return f ? float(ttf_->FontLineSkip(f)) : 0.0f;
}

float TextRenderer::Ascent(const std::string& font, int pxSize) {
    TTF_Font* f = Font(font, pxSize);
    return f ? float(ttf_->FontAscent(f)) : 0.0f;
}

float TextRenderer::TextHeight(const std::string& font, int pxSize) {
    TTF_Font* f = Font(font, pxSize);
    return f ? float(ttf_->FontHeight(f)) : 0.0f;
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
    SDL_Surface* s = RenderRuns(*ttf_, f, TextRuns::Split(utf8));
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
