#pragma once
// Images by asset path (loaded with SDL_image, cached) and procedurally drawn textures by name.
#include <functional>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace qb {

class Painter;

class TextureCache {
public:
    // Draws into a w x h transparent canvas. Pixels drawn here end up straight (not premultiplied),
    // so anti-aliased edges keep their colour when the texture is drawn later.
    using Generator = std::function<void(Painter&, int w, int h)>;

    TextureCache(SDL_Renderer* renderer, std::string assetsDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // An image under assetsDir (or an absolute path). nullptr if it cannot be loaded (logged once).
    SDL_Texture* Get(const std::string& assetPath, int* w = nullptr, int* h = nullptr);
    // A texture drawn once by gen and cached under name (gen is kept to redraw after SetRenderer).
    SDL_Texture* Generate(const std::string& name, int w, int h, const Generator& gen);
    // A previously generated or registered texture, nullptr if unknown.
    SDL_Texture* Find(const std::string& name, int* w = nullptr, int* h = nullptr);
    // Registers a surface (ownership taken) as a named texture.
    SDL_Texture* RegisterSurface(const std::string& name, SDL_Surface* surface);
    // After the renderer was recreated (call it before destroying the old one): textures are
    // rebuilt on demand from the image files and from the kept surfaces of generated ones.
    void SetRenderer(SDL_Renderer* renderer);
    void Clear();
    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        SDL_Texture* tex = nullptr;
        SDL_Surface* surface = nullptr;  // kept for procedurally made textures
        std::string path;                // images are reloaded from here instead
        int w = 0, h = 0;
        bool failed = false;
    };
    SDL_Texture* Upload(Entry& e);

    SDL_Renderer* renderer_;
    std::string assetsDir_;
    std::unordered_map<std::string, Entry> entries_;  // images: "file:" + path; generated: "gen:" + name
};

}  // namespace qb
