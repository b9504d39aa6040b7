#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Math.h"

struct SDL_Texture;

namespace qb {

class Painter;

// Opaque tiles of world content that stays put while a camera moves over it (the ground of a
// scrolling map). The tiles lie on the world's own pixel grid at the current zoom: each is painted
// once and then only copied to wherever the camera puts it, the camera's translation rounded to
// whole pixels. Each tile carries a key of what it shows; when the key of its area changes it is
// painted again. The least recently shown tiles make room when more than `maxTiles` exist.
class TileCache {
public:
    TileCache() = default;
    ~TileCache();
    TileCache(const TileCache&) = delete;
    TileCache& operator=(const TileCache&) = delete;

    // Tile size in pixels; a change drops every tile.
    int tileWidth = 256;
    int tileHeight = 256;
    std::size_t maxTiles = 40;

    // Key of everything a tile over that world rectangle would show.
    using KeyFn = std::function<std::uint64_t(const Rect& world)>;
    // Paints one tile: `toTile` maps world units to the tile's pixels, `world` is the area it
    // covers. The tile starts transparent and has to be covered with opaque paint.
    using PaintFn = std::function<void(const Affine& toTile, const Rect& world)>;

    // Covers `area` (pixels of the output) with the world seen through `toScreen`, a mapping
    // without rotation or shear (a camera's). Missing and outdated tiles are painted first. False,
    // with nothing drawn, when tiles cannot be used (the painter is already drawing into a layer,
    // the mapping turns, or the renderer makes no target textures): draw directly then.
    bool Draw(Painter& painter, const Affine& toScreen, RectF area, const KeyFn& key, const PaintFn& paint);
    void Drop();

    std::size_t size() const { return tiles_.size(); }
    // Statistics, for tests and benchmarks.
    int painted = 0;
    int reused = 0;

private:
    struct Tile {
        int col, row;
        std::uint64_t key;
        SDL_Texture* texture;
        std::uint64_t shown;  // frame it was last shown in
    };
    Tile* Find(int col, int row);
    Tile* Make(Painter& painter, int col, int row);

    std::vector<Tile> tiles_;
    float scaleX_ = 0, scaleY_ = 0;
    int madeW_ = 0, madeH_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace qb
