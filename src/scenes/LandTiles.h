#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/render/Graphic.h"
#include "platform/render/TileCache.h"

namespace qb {

class LandBackground;
class LineRenderer;

// The ground of the map: the land backgrounds of the parts under its object (in their order),
// then the roads over them. None of it changes while the camera moves, so on the software
// renderer it is kept in tiles that are only copied each frame and painted again when a part
// comes or goes; elsewhere it is drawn directly, only what is in view. The graphics it shows are
// disabled so the ordinary drawing passes them by: the land backgrounds of the parts (whatever
// their enabled flag) and the lines of the road objects added here.
class LandTiles : public Graphic {
public:
    static constexpr int kTileHeight = 256;  // pixels
    bool useTiles = true;

    // A road object whose lines are drawn over the lands, in the order added.
    void AddRoad(GameObject* road);
    void OnDisable() override { cache_.Drop(); }
    void Draw(DrawContext& ctx) override;
    // Its pixels follow the lands and roads it paints.
    bool AnimatesByItself() const override { return false; }
    void HashState(std::uint64_t& h) const override;
    bool HitTest(Vec2) const override { return false; }
    const TileCache& tiles() const { return cache_; }

private:
    struct Piece {
        LandBackground* land = nullptr;  // or the lines of a road
        GameObject* road = nullptr;
        float minY = 0, maxY = 0;  // world units it may paint, decorations included
        std::uint64_t hash = 0;
        bool hashed = false;
    };
    void Gather();
    std::uint64_t Hash(Piece& piece) const;
    std::uint64_t Key(const Rect& world, Color clear);
    void DrawPieces(DrawContext& ctx, float minY, float maxY);

    std::vector<Handle<GameObject>> roads_;
    std::vector<Piece> pieces_;
    TileCache cache_;
};

}  // namespace qb
