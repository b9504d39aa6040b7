#include <cmath>
#include <cstdlib>

#include "NavFixture.h"
#include "PixelCompare.h"
#include "navigation/LevelMapDialogController.h"
#include "navigation/MapCamera.h"
#include "navigation/MapLevel.h"
#include "platform/gfx/Display.h"
#include "platform/gfx/Painter.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"
#include "scenes/LandBackground.h"
#include "scenes/LandTiles.h"
#include "scenes/MapLayout.h"

namespace qb::test {
namespace {

// The map drawn headless: its ground kept in tiles must look as when drawn directly, wherever the
// camera goes and whichever background parts come and go, and its level buttons out of view are
// left out.
class MapGround : public NavTest {
protected:
    MapGround() { drawn = true; }
    void SetUp() override {
        NavTest::SetUp();
        Load(SceneCatalog::kLevelMap, 3);
        cam = MapCamera::instance.get();
        ground = engine->FindObjectOfType<LandTiles>();
        ASSERT_TRUE(cam && ground);
        // The walker and the controls move by themselves; only the map itself is compared.
        for (const char* name : {"Character", "MapCanvas"})
            if (GameObject* g = engine->Find(name)) g->SetActive(false);
    }
    void LookAt(float y) {
        cam->velocity = {0, 0};
        cam->SetPosition({0, y});
        Frames(1);
    }
    std::vector<uint32_t> Shot(bool tiles) {
        ground->useTiles = tiles;
        Frames(1);
        ground->useTiles = true;
        return engine->display()->ReadPixels();
    }
    MapCamera* cam = nullptr;
    LandTiles* ground = nullptr;
};

TEST_F(MapGround, TiledGroundLooksAsDrawnDirectly) {
    const std::vector<int>& stories = LevelMapDialogController::DefaultStoryLevels();
    const float edge2 = MapLayout::LandBottom(2, stories), edge5 = MapLayout::LandBottom(5, stories);
    struct Step {
        const char* what;
        float from, to;  // the camera rests a frame at `from`, then looks at `to`
    };
    // Stepping over a camera pivot brings a new part in while tiles of the old view are kept.
    const Step steps[] = {
        {"bottom", 0, 0},
        {"a new part over tiles painted without it", edge2 - 1060, edge2 - 860},
        {"across a land edge, going up", edge2 - 300, edge2 + 300},
        {"across a land edge, going down", edge5 + 2000, edge5 + 100},
        {"middle of a land", 40000, 40020.5f},
        {"top", 1e6f, 1e6f},
        {"back at the bottom", 0, 0},
    };
    for (const Step& s : steps) {
        LookAt(s.from);
        LookAt(s.to);
        auto tiled = Shot(true);
        auto direct = Shot(false);
        EXPECT_LT(DifferingPixels(tiled, direct), 400) << s.what;
    }
    EXPECT_GT(ground->tiles().reused, 0);
}

TEST_F(MapGround, GlidingCopiesTilesInsteadOfPaintingThem) {
    LookAt(20000);
    const int painted = ground->tiles().painted, reused = ground->tiles().reused;
    cam->velocity = {0, 60};
    Frames(40);
    const float moved = cam->gameObject()->transform.localPosition.y - 20000;
    ASSERT_GT(moved, 1000);
    // Two columns of 256-pixel rows at half a pixel per unit, plus a row at either end.
    const int rows = static_cast<int>(moved * 0.5f / LandTiles::kTileHeight) + 2;
    EXPECT_LE(ground->tiles().painted - painted, 2 * rows);
    EXPECT_GT(ground->tiles().reused - reused, 40 * 6);
}

TEST_F(MapGround, LevelsOutOfViewAreLeftOut) {
    for (float y : {0.0f, 30000.0f, 30001.5f, 1e6f}) {
        LookAt(y);
        int w = 0, h = 0;
        MapCamera::ScreenSize(w, h);
        const Rect view = Camera::main->ViewRect(w, h);
        int shown = 0;
        for (const auto& handle : LevelsMap::_instance->levels) {
            MapLevel* level = handle.get();
            ASSERT_TRUE(level);
            const float ly = level->gameObject()->transform.position().y;
            const bool inView =
                ly + LevelsMap::kLevelReachAbove >= view.y && ly - LevelsMap::kLevelReachBelow <= view.y + view.h;
            EXPECT_EQ(level->gameObject()->activeInHierarchy(), inView) << "level " << level->Number << " at " << y;
            EXPECT_EQ(level->IsLocked, level->Number > 1);
            if (GameObject* lock = level->Lock.get()) EXPECT_EQ(lock->activeSelf(), level->IsLocked);
            shown += inView;
        }
        EXPECT_GT(shown, 0) << y;
        EXPECT_LE(shown, 10) << y << ": a view holds at most ten";
    }
}

// A land drawn in bands (as the tiles draw it) shows every decoration whole: each band draws the
// decorations that reach into it, also those standing above or below it.
TEST_F(MapGround, LandDrawnInBandsLooksAsDrawnWhole) {
    Renderer2D& r = *engine->renderer();
    Painter& p = r.painter();
    auto draw = [&](LandBackground& land, float camY, int band) {
        p.Clear({0, 0, 0, 255});
        DrawContext ctx{p, r.text(), r.textures(), {0.5f, 0, 0, -0.5f, 270, std::round(480 + camY * 0.5f)}, 0.5f, 1};
        for (int y = 0; y < 960; y += band) {
            p.PushClip({0, float(y), 540, float(band)});
            land.Draw(ctx);
            p.PopClip();
        }
        return engine->display()->ReadPixels();
    };
    GameObject* obj = engine->CreateObject("Land");
    auto* land = obj->AddComponent<LandBackground>();
    land->SetEnabled(false);
    land->minY = 0;
    land->maxY = 20000;
    for (int k = 0; k < MapLayout::kLands; ++k) {
        land->land = k;
        // Over the middle, and over the land's upper and lower edges (decorations reach past them).
        for (float camY = -200; camY < 21000; camY += camY < 19000 ? 1370 : 400) {
            auto whole = draw(*land, camY, 960);
            for (int band : {37, 256})
                EXPECT_LT(DifferingPixels(draw(*land, camY, band), whole), 40)
                    << "land " << k << " at " << camY << " in bands of " << band;
        }
    }
}

}  // namespace
}  // namespace qb::test
