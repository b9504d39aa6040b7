/*
 * Draws a small world both through a TileCache and directly, and compares the pixels. Tiled() and
 * Direct() share PaintWorld(), so a difference comes from the tiling and not from the content. The
 * `painted` and `reused` counters show how much work a scroll, a content change or a zoom costs.
 * Views that cannot be tiled must be refused.
 */
#include <cmath>
#include <cstdlib>

#include "EngineFixture.h"
#include "PixelCompare.h"
#include "platform/gfx/Display.h"
#include "platform/gfx/Painter.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/TileCache.h"

namespace qb {
namespace {

// A little world (a banded ground with dots and a path on it) drawn through tiles and directly,
// on the headless 540x960 software output.
class TileCacheTest : public test::EngineTest {
protected:
    // The display flag goes before the base SetUp and the painter after it, since the renderer
    // exists only then.
    void SetUp() override {
        createDisplay = true;
        EngineTest::SetUp();
        painter = &engine->renderer()->painter();
    }
    // A camera looking at world point (cx, cy) at `scale` pixels per unit, y up.
    static Affine View(float cx, float cy, float scale = 0.5f) {
        // A world point lands at x = 270 + (x - cx) * scale and y = 480 - (y - cy) * scale, so
        // (cx, cy) is always the screen centre.
        return {scale, 0, 0, -scale, 270 - cx * scale, 480 + cy * scale};
    }
    void PaintWorld(const Affine& m, const Rect& world) {
        const Vec2 a = m.Apply(world.Min()), b = m.Apply(world.Max());
        // The view flips y, so Min() can map below Max(). Rounding outwards to whole pixels keeps
        // the ground from leaving half-covered seams between tiles.
        const float y0 = std::floor(std::min(a.y, b.y)), y1 = std::ceil(std::max(a.y, b.y));
        const float x0 = std::floor(std::min(a.x, b.x)), x1 = std::ceil(std::max(a.x, b.x));
        painter->FillRect({x0, y0, x1 - x0, y1 - y0}, {90, 160, 210, 255});
        const float s = m.a;
        for (int i = -4; i <= 30; ++i) {
            const Vec2 c{static_cast<float>((i * 137) % 500 - 250), i * 300.0f};
            // The margin of 120 covers the dot's radius of 60 and the path, which rises 100 plus
            // half its width of 24. A smaller one could cut shapes off at tile edges.
            if (c.y + 120 < world.y || c.y - 120 > world.y + world.h) continue;
            painter->FillCircle(m.Apply(c), 60 * s, {250, 220, 120, 255}, {240, 120, 60, 200});
            painter->Polyline({m.Apply(c), m.Apply({c.x + 200, c.y + 100})}, 24 * s, {255, 255, 255, 170});
        }
    }
    std::vector<uint32_t> Tiled(TileCache& cache, const Affine& m, std::uint64_t version = 0) {
        // Direct() paints ground over the whole view, so a gap between tiles stays black here and
        // shows up as a difference.
        painter->Clear({0, 0, 0, 255});
        // One version for every tile: passing another number marks the whole world as changed.
        bool ok = cache.Draw(
            *painter, m, painter->CurrentClip(), [version](const Rect&) { return version; },
            [this](const Affine& toTile, const Rect& world) { PaintWorld(toTile, world); });
        EXPECT_TRUE(ok);
        return engine->display()->ReadPixels();
    }
    std::vector<uint32_t> Direct(const Affine& m) {
        painter->Clear({0, 0, 0, 255});
        PaintWorld(m, {-10000, -10000, 20000, 20000});
        return engine->display()->ReadPixels();
    }
    Painter* painter = nullptr;
};

TEST_F(TileCacheTest, TilesShowWhatDrawingDirectlyShows) {
    struct Case {
        const char* what;
        Vec2 at;
        float scale;
    };
    // A fractional camera offset puts the tiles on the nearest whole pixel.
    const Case cases[] = {{"origin", {0, 0}, 0.5f},
                          {"scrolled", {40, 2714}, 0.5f},
                          {"half a pixel off", {13, 1001}, 0.5f},
                          {"other zoom", {-90, 3000}, 0.8f}};
    for (const Case& c : cases) {
        TileCache cache;
        cache.tileWidth = 272;
        const Affine m = View(c.at.x, c.at.y, c.scale);
        Affine rounded = m;
        // For "half a pixel off" tx is 270 - 6.5 = 263.5, which becomes 264.
        rounded.tx = std::round(m.tx);
        rounded.ty = std::round(m.ty);
        auto tiled = Tiled(cache, m);
        EXPECT_LT(test::DifferingPixels(tiled, Direct(rounded)), 40) << c.what;
        // The second draw comes from stored tiles and has to match the first exactly, without the
        // tolerance of the line before.
        EXPECT_EQ(test::DifferingPixels(Tiled(cache, m), tiled), 0) << c.what << ": copied again";
    }
}

TEST_F(TileCacheTest, PaintsOnlyWhatIsNewOrChanged) {
    TileCache cache;
    cache.tileWidth = 272;
    cache.tileHeight = 256;
    Tiled(cache, View(0, 0));
    const int first = cache.painted;
    // Tile edges meet at pixel (270, 480). 272 covers the 270 pixels on either side, and 480 / 256
    // needs two rows above and two below.
    EXPECT_EQ(first, 2 * 4) << "two columns, and four rows over 960 pixels centred on a tile edge";

    Tiled(cache, View(0, 300));  // 150 pixels up: at most one new row
    EXPECT_LE(cache.painted - first, 2);
    EXPECT_GT(cache.reused, 0);

    int before = cache.painted;
    Tiled(cache, View(0, 300), 7);  // the content changed everywhere
    // The scrolled view touches five rows, so 2 * 5 tiles are painted again.
    EXPECT_EQ(cache.painted - before, 10);

    before = cache.painted;
    Tiled(cache, View(0, 300, 0.6f), 7);  // a new zoom starts over
    EXPECT_GE(cache.painted - before, 8);

    // A view of this size needs at most ten tiles, so twelve still hold a whole one while older
    // tiles are dropped.
    cache.maxTiles = 12;
    for (int y = 0; y < 20000; y += 700) Tiled(cache, View(0, float(y)), 7);
    EXPECT_LE(cache.size(), 12u) << "the oldest tiles make room";
    cache.Drop();
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TileCacheTest, DeclinesWhatItCannotTile) {
    TileCache cache;
    auto key = [](const Rect&) { return std::uint64_t{1}; };
    auto paint = [](const Affine&, const Rect&) {};
    const RectF area = painter->CurrentClip();
    EXPECT_FALSE(cache.Draw(*painter, Affine::TRS({270, 480}, 30, {0.5f, -0.5f}), area, key, paint)) << "a turned view";
    Affine flat = View(0, 0);
    // Squashes y to nothing, so the view cannot be mapped back to world coordinates.
    flat.d = 0;
    EXPECT_FALSE(cache.Draw(*painter, flat, area, key, paint)) << "a flattened view";
    TileCache inner;
    // The inner cache is tried from the paint callback, while the outer one is in the middle of a
    // tile. It must refuse and store nothing.
    ASSERT_TRUE(cache.Draw(*painter, View(0, 0), area, key, [&](const Affine& m, const Rect&) {
        EXPECT_FALSE(inner.Draw(*painter, m, {0, 0, 64, 64}, key, paint)) << "inside another layer";
    }));
    EXPECT_EQ(inner.size(), 0u);
}

}  // namespace
}  // namespace qb
