/*
 * Covers an area of the output with cached tiles, repainting a tile only when it is missing or its
 * key has changed. Draw first brings each visible tile up to date through Find, Make and the
 * caller's callbacks, then copies them all to the output. The frame counter links the two passes:
 * a tile stamped with the current frame is not taken over by Make.
 */
#include "platform/render/TileCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/gfx/Painter.h"

namespace qb {

TileCache::~TileCache() { Drop(); }

void TileCache::Drop() {
    for (Tile& t : tiles_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    tiles_.clear();
}

TileCache::Tile* TileCache::Find(int col, int row) {
    for (Tile& t : tiles_)
        if (t.col == col && t.row == row) return &t;
    return nullptr;
}

TileCache::Tile* TileCache::Make(Painter& painter, int col, int row) {
    if (tiles_.size() >= maxTiles) {
        // Reuse the texture of the tile shown longest ago, unless every tile is on screen now.
        auto oldest = std::min_element(tiles_.begin(), tiles_.end(),
                                       [](const Tile& a, const Tile& b) { return a.shown < b.shown; });
        if (oldest != tiles_.end() && oldest->shown != frame_) {
            // The texture fits as it is, because Draw drops all tiles when the tile size changes.
            // The old key stays until Draw overwrites it.
            oldest->col = col;
            oldest->row = row;
            return &*oldest;
        }
    }
    SDL_Texture* tex = SDL_CreateTexture(painter.Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         tileWidth, tileHeight);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    tiles_.push_back({col, row, 0, tex, frame_});
    return &tiles_.back();
}

bool TileCache::Draw(Painter& painter, const Affine& m, RectF area, const KeyFn& key, const PaintFn& paint) {
    SDL_Renderer* r = painter.Renderer();
    if (!r || SDL_GetRenderTarget(r) || m.b != 0 || m.c != 0 || m.a == 0 || m.d == 0 || tileWidth <= 0 ||
        tileHeight <= 0)
        return false;
    if (m.a != scaleX_ || m.d != scaleY_ || tileWidth != madeW_ || tileHeight != madeH_) {
        Drop();
        scaleX_ = m.a;
        scaleY_ = m.d;
        madeW_ = tileWidth;
        madeH_ = tileHeight;
    }
    ++frame_;
    const int tw = tileWidth, th = tileHeight;
    // World pixels (world units times the scale) land on whole output pixels at this offset.
    const double ox = std::round(double(m.tx)), oy = std::round(double(m.ty));
    // First and last column touching the area. With area.x 0, width 800, ox -100 and tiles of 256,
    // c0 = floor(100 / 256) = 0 and c1 = ceil(900 / 256) - 1 = 3. An area ending exactly on a tile
    // border takes no extra column.
    const int c0 = int(std::floor((area.x - ox) / tw)), c1 = int(std::ceil((area.x + area.w - ox) / tw)) - 1;
    const int r0 = int(std::floor((area.y - oy) / th)), r1 = int(std::ceil((area.y + area.h - oy) / th)) - 1;
    if (c1 < c0 || r1 < r0) return true;

    for (int row = r0; row <= r1; ++row) {
        for (int col = c0; col <= c1; ++col) {
            // A negative scale swaps the edges, hence min and fabs: with m.d = -2 and th = 256,
            // row 0 spans world y -128 to 0.
            const float xa = float(col) * tw / m.a, xb = float(col + 1) * tw / m.a;
            const float ya = float(row) * th / m.d, yb = float(row + 1) * th / m.d;
            const Rect world{std::min(xa, xb), std::min(ya, yb), std::fabs(xb - xa), std::fabs(yb - ya)};
            const std::uint64_t k = key(world);
            Tile* t = Find(col, row);
            if (t && t->key == k) {
                t->shown = frame_;
                ++reused;
                continue;
            }
            // Failing here leaves the output untouched, since copying starts only after this loop.
            if (!t && !(t = Make(painter, col, row))) return false;
            t->key = k;
            t->shown = frame_;
            const Affine toTile{m.a, 0, 0, m.d, -float(col) * tw, -float(row) * th};
            const float alpha = painter.GlobalAlpha();
            painter.BeginLayer(t->texture, tw, th);
            // Tiles are painted at full opacity, or a fade in progress would be stored in them and
            // outlast it. The caller's alpha is put back afterwards.
            painter.SetGlobalAlpha(1);
            paint(toTile, world);
            painter.SetGlobalAlpha(alpha);
            painter.EndLayer();
            ++painted;
        }
    }
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col)
            if (Tile* t = Find(col, row)) {
                const SDL_Rect dst{int(col * tw + ox), int(row * th + oy), tw, th};
                SDL_RenderCopy(r, t->texture, nullptr, &dst);
            }
    return true;
}

}  // namespace qb
