/*
 * Draws the lands and roads of the map together, from cached tiles where possible. Each Draw first
 * gathers the live pieces with their vertical ranges. The tile cache then asks Key whether a tile
 * is still valid and calls back to paint it through DrawPieces. When tiles are off, the layer is
 * see-through or the cache declines, the same pieces are drawn straight to the screen.
 */
#include "scenes/LandTiles.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/fx/LineRenderer.h"
#include "platform/gfx/Painter.h"
#include "platform/render/Camera.h"
#include "scenes/LandBackground.h"

namespace qb {

namespace {
constexpr std::uint64_t kFnvStart = 1469598103934665603ull;

bool Shown(const GameObject& g) { return g.activeInHierarchy() && !g.IsDestroying(); }
}  // namespace

// Switches the road's own line renderers off, since DrawPieces draws them here and they would
// otherwise appear twice. Lines must be on the road before this call, as later ones are not
// switched off.
void LandTiles::AddRoad(GameObject* road) {
    if (!road) return;
    for (auto& c : road->components())
        if (auto* line = dynamic_cast<LineRenderer*>(c.get())) line->SetEnabled(false);
    roads_.emplace_back(road);
}

void LandTiles::Gather() {
    pieces_.clear();
    for (auto& child : gameObject()->children()) {
        if (!Shown(*child)) continue;
        for (auto& c : child->components())
            if (auto* land = dynamic_cast<LandBackground*>(c.get()); land && !land->IsDestroying()) {
                Piece p;
                p.land = land;
                // Decorations reach past the land's edges, so its range is widened: a land from 0
                // to 1920 counts as -180 to 2280.
                p.minY = land->minY - LandBackground::kDecorationBelow;
                p.maxY = land->maxY + LandBackground::kDecorationAbove;
                pieces_.push_back(p);
            }
    }
    for (auto& h : roads_) {
        GameObject* road = h.get();
        if (!road || road->IsDestroying()) continue;
        Piece p;
        p.road = road;
        // Starts as an inverted range; a road without a usable line keeps it and is dropped by the
        // check at the end.
        p.minY = INFINITY;
        p.maxY = -INFINITY;
        for (auto& c : road->components()) {
            auto* line = dynamic_cast<LineRenderer*>(c.get());
            if (!line || line->IsDestroying() || line->positions().empty()) continue;
            const Affine m = line->useWorldSpace ? Affine{} : road->transform.WorldMatrix();
            float lo = INFINITY, hi = -INFINITY;
            for (const Vec2& q : line->positions()) {
                const float y = m.Apply(q).y;
                lo = std::min(lo, y);
                hi = std::max(hi, y);
            }
            const float scale = line->useWorldSpace ? 1.0f : std::max(m.ScaleX(), m.ScaleY());
            // Half the widest end plus outline and glow, with 4 units to spare: widths 80 and 100,
            // outline 6 and glow 10 at scale 1 give 70.
            const float reach =
                (std::max(line->startWidth, line->endWidth) * 0.5f + line->outlineWidth + line->glowWidth) * scale + 4;
            p.minY = std::min(p.minY, lo - reach);
            p.maxY = std::max(p.maxY, hi + reach);
        }
        if (p.minY <= p.maxY) pieces_.push_back(p);
    }
}

std::uint64_t LandTiles::Hash(Piece& p) const {
    if (!p.hashed) {
        std::uint64_t h = kFnvStart;
        if (p.land) {
            p.land->HashState(h);
        } else {
            for (auto& c : p.road->components())
                if (auto* line = dynamic_cast<LineRenderer*>(c.get()); line && !line->IsDestroying()) {
                    // Local points stay the same when the road moves, so the matrix must be part
                    // of the hash.
                    if (!line->useWorldSpace) HashValue(h, p.road->transform.WorldMatrix());
                    line->HashState(h);
                }
        }
        p.hash = h;
        p.hashed = true;
    }
    return p.hash;
}

std::uint64_t LandTiles::Key(const Rect& world, Color clear) {
    std::uint64_t h = kFnvStart;
    HashValue(h, clear);
    for (Piece& p : pieces_) {
        // Must be the same overlap test as in DrawPieces, so that a key covers just what its tile
        // shows and a change in a far land leaves the tile valid.
        if (p.maxY < world.y || p.minY > world.y + world.h) continue;
        HashValue(h, Hash(p));
    }
    return h;
}

void LandTiles::DrawPieces(DrawContext& ctx, float minY, float maxY) {
    // Gather puts lands before roads, so roads end up on top.
    for (const Piece& p : pieces_) {
        if (p.maxY < minY || p.minY > maxY) continue;
        if (p.land) {
            p.land->Draw(ctx);
            continue;
        }
        for (auto& c : p.road->components())
            if (auto* line = dynamic_cast<LineRenderer*>(c.get()); line && !line->IsDestroying()) line->Draw(ctx);
    }
}

void LandTiles::HashState(std::uint64_t& h) const {
    Graphic::HashState(h);
    HashValue(h, useTiles);
    for (auto& child : gameObject()->children()) {
        if (!Shown(*child)) continue;
        for (auto& c : child->components())
            if (auto* land = dynamic_cast<LandBackground*>(c.get()); land && !land->IsDestroying()) land->HashState(h);
    }
    for (auto& r : roads_) {
        GameObject* road = r.get();
        if (!road || road->IsDestroying()) continue;
        HashValue(h, road->transform.WorldMatrix());
        for (auto& c : road->components())
            if (auto* line = dynamic_cast<LineRenderer*>(c.get()); line && !line->IsDestroying()) line->HashState(h);
    }
}

void LandTiles::Draw(DrawContext& ctx) {
    Gather();
    Painter& painter = ctx.painter;
    const RectF area = painter.CurrentClip();
    // Tiles are filled with the clear colour and painted at full alpha, so a fading layer is drawn
    // directly.
    if (useTiles && ctx.alpha >= 1) {
        // Half the clip width, rounded up to a multiple of 16: 1080 gives 540 and then 544.
        cache_.tileWidth = (static_cast<int>(std::ceil(area.w / 2)) + 15) / 16 * 16;
        cache_.tileHeight = kTileHeight;
        Camera* cam = Camera::main.get();
        const Color clear = cam ? cam->backgroundColor : Color{0, 0, 0, 255};
        auto key = [&](const Rect& world) { return Key(world, clear); };
        auto paint = [&](const Affine& toTile, const Rect& world) {
            painter.FillRect({0, 0, float(cache_.tileWidth), float(cache_.tileHeight)}, clear);
            DrawContext tile{ctx.painter, ctx.text, ctx.textures, toTile, ctx.pixelsPerUnit, 1};
            DrawPieces(tile, world.y, world.y + world.h);
        };
        if (cache_.Draw(painter, ctx.toScreen, area, key, paint)) return;
    }
    const Affine inv = ctx.toScreen.Inverse();
    // The view may flip y, so the two ends are sorted before use.
    const float ya = inv.Apply({0, area.y}).y, yb = inv.Apply({0, area.y + area.h}).y;
    DrawPieces(ctx, std::min(ya, yb), std::max(ya, yb));
}

}  // namespace qb
