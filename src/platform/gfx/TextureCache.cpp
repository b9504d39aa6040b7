/*
 * Keeps SDL textures under string keys and makes each when it is first needed. Image files and
 * surfaces drawn or registered by name share one map, kept apart by key prefix, and lookups that
 * find an entry end in Upload, which builds the texture if the entry has none. Named entries hold
 * on to their surface and file entries only their path, so both can be rebuilt after SetRenderer
 * has dropped the textures.
 */
#include "platform/gfx/TextureCache.h"

#include <SDL.h>

#include <utility>

#include "platform/gfx/ImageFiles.h"
#include "platform/gfx/Painter.h"

namespace qb {

namespace {

// A software renderer draws over transparent black, which leaves colours premultiplied by alpha;
// divide it back out so the texture blends like any straight-alpha image.
void Unpremultiply(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond w * 4.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            if (a == 0) {
                row[x] = 0;
                continue;
            }
            if (a == 255) continue;
            // Adding a / 2 rounds to nearest: with a = 128, a stored 64 becomes (64 * 255 + 64) /
            // 128 = 128. A channel slightly above alpha would pass 255 and spill into its
            // neighbour, hence the cap.
            auto ch = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
            row[x] = (a << 24) | (ch((p >> 16) & 255) << 16) | (ch((p >> 8) & 255) << 8) | ch(p & 255);
        }
    }
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string assetsDir)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)) {}

TextureCache::~TextureCache() { Clear(); }

SDL_Texture* TextureCache::Upload(Entry& e) {
    // A failed load is remembered, so a missing file is neither read nor logged again until Clear
    // removes the entry.
    if (e.tex || e.failed || !renderer_) return e.tex;
    SDL_Surface* s = e.surface;
    if (!s && !e.path.empty()) {
        s = ImageFiles::Load(e.path);
        if (!s) {
            SDL_Log("TextureCache: cannot load %s: %s", e.path.c_str(), SDL_GetError());
            e.failed = true;
            return nullptr;
        }
        e.w = s->w;
        e.h = s->h;
    }
    if (!s) return nullptr;
    e.tex = SDL_CreateTextureFromSurface(renderer_, s);
    // A surface loaded from a file is only a step on the way to the texture; one owned by the
    // entry stays for later rebuilds.
    if (s != e.surface) SDL_FreeSurface(s);
    if (e.tex) {
        SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.tex, SDL_ScaleModeLinear);
    }
    return e.tex;
}

SDL_Texture* TextureCache::Get(const std::string& assetPath, int* w, int* h) {
    const std::string key = "file:" + assetPath;
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e;
        e.path = (!assetPath.empty() && assetPath[0] == '/') ? assetPath : assetsDir_ + "/" + assetPath;
        it = entries_.emplace(key, e).first;
    }
    Entry& e = it->second;
    SDL_Texture* t = Upload(e);
    if (w) *w = e.w;
    if (h) *h = e.h;
    return t;
}

SDL_Texture* TextureCache::Generate(const std::string& name, int w, int h, const Generator& gen) {
    // An existing name wins: w, h and gen are then ignored, so a changed drawing needs a new name.
    if (SDL_Texture* t = Find(name)) return t;
    if (w <= 0 || h <= 0 || !gen) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0);
    SDL_Renderer* soft = SDL_CreateSoftwareRenderer(s);
    if (!soft) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    {
        // The inner scope ends the painter before the renderer it draws with is destroyed.
        Painter painter(soft);
        gen(painter, w, h);
    }
    SDL_RenderFlush(soft);
    SDL_DestroyRenderer(soft);
    Unpremultiply(s);
    return RegisterSurface(name, s);
}

SDL_Texture* TextureCache::RegisterSurface(const std::string& name, SDL_Surface* surface) {
    if (!surface) return nullptr;
    const std::string key = "gen:" + name;
    // Registering a name again replaces it, which invalidates texture pointers handed out earlier
    // for that name.
    if (auto it = entries_.find(key); it != entries_.end()) {
        if (it->second.tex) SDL_DestroyTexture(it->second.tex);
        if (it->second.surface) SDL_FreeSurface(it->second.surface);
        entries_.erase(it);
    }
    Entry e;
    e.surface = surface;
    e.w = surface->w;
    e.h = surface->h;
    return Upload(entries_[key] = e);
}

SDL_Texture* TextureCache::Find(const std::string& name, int* w, int* h) {
    auto it = entries_.find("gen:" + name);
    if (it == entries_.end()) return nullptr;
    if (w) *w = it->second.w;
    if (h) *h = it->second.h;
    return Upload(it->second);
}

void TextureCache::SetRenderer(SDL_Renderer* renderer) {
    for (auto& [key, e] : entries_) {
        if (e.tex) SDL_DestroyTexture(e.tex);
        e.tex = nullptr;
    }
    renderer_ = renderer;
}

void TextureCache::Clear() {
    for (auto& [key, e] : entries_) {
        if (e.tex) SDL_DestroyTexture(e.tex);
        if (e.surface) SDL_FreeSurface(e.surface);
    }
    entries_.clear();
}

}  // namespace qb
