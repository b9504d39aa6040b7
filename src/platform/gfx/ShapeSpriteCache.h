#pragma once
// The shapes the Painter has painted on the CPU, kept by what they look like. Sprites are made
// for positions on a quarter-pixel grid, so a shape that moves (bobbing, sliding) soon finds its
// sprites made; it lands at most an eighth of a pixel off. The least recently drawn make room
// when the kept pixels pass a budget.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/PainterSprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace qb {

class KeptPictures;

class ShapeSpriteCache {
public:
    struct Sprite {
        PainterSprite pixels;
        SDL_Texture* tex = nullptr;            // made when first blitted through SDL
        std::list<std::string>::iterator use;  // place in lru_
    };
    // Where a cached shape goes: its pixel rect (the whole shape when small enough, else only what
    // the clip shows), the output position of its top-left pixel corner, and its full cache key.
    struct Placement {
        int x = 0, y = 0, w = 0, h = 0;
        Vec2 origin;
        std::string key;
    };
    static constexpr std::size_t kMaxSpritePixels = 600u * 600u;      // larger shapes are triangulated
    static constexpr std::size_t kSpriteBudget = 4u * 1024u * 1024u;  // sprite pixels kept (16 MB, and their textures)

    ShapeSpriteCache() = default;
    ~ShapeSpriteCache() {
        SetKept(nullptr);
        Drop();
    }
    ShapeSpriteCache(const ShapeSpriteCache&) = delete;
    ShapeSpriteCache& operator=(const ShapeSpriteCache&) = delete;

    // A key for a shape of that kind, parameters and (already faded) colours, at pos's
    // quarter-pixel offset.
    static std::string Key(char kind, Vec2 pos, std::initializer_list<float> params,
                           std::initializer_list<Color> colours);
    // A key for a shape given by points: their bounding box (returned) and every point relative to it.
    static std::string PointsKey(char kind, const std::vector<Vec2>& pts, std::initializer_list<float> params,
                                 Color colour, RectF& box);
    // The shape's anchor (a corner or centre) is what gets snapped to the quarter-pixel grid.
    // 0: nothing of the shape shows within `clip`; 1: placed; -1: too large for a sprite.
    static int Place(const std::string& key, Vec2 anchor, RectF bounds, RectF clip, Placement& out);

    // The cached pixels for a placement: else the ones kept from the last start, else made by
    // `make`. With the cache off they go into `scratch`, which the caller drops after drawing.
    Sprite& Find(const Placement& p, const std::function<PainterSprite()>& make, Sprite& scratch);
    // The sprite as a blended texture of `renderer` (made once), nullptr for masks.
    static SDL_Texture* TextureOf(SDL_Renderer* renderer, Sprite& s);

    void SetEnabled(bool on) {
        enabled_ = on;
        if (!on) Drop();
    }
    void Drop();
    std::size_t size() const { return sprites_.size(); }
    // Sprites kept across starts (nullptr: none); it must outlive this cache's use of it.
    void SetKept(KeptPictures* kept);

private:
    void Evict();

    bool enabled_ = true;
    KeptPictures* kept_ = nullptr;
    std::unordered_map<std::string, Sprite> sprites_;
    std::list<std::string> lru_;  // most recently drawn first
    std::size_t spritePixels_ = 0;
};

}  // namespace qb
