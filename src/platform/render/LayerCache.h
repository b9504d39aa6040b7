#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/Component.h"

struct SDL_Texture;

namespace qb {

// Keeps the pixels of its object's leading still content (its own graphics and the children
// before the first one that animates by itself) in a texture, and redraws them only when
// something in them changes: a transform, a colour, a text. What follows is drawn every frame on
// top. The first graphic must be an opaque rectangle covering the object's rect (a background), so
// the layer is opaque and is copied, not blended: blending many shapes is what a frame costs.
class Graphic;

class LayerCache : public Component {
public:
    using KindOwner = LayerCache;
    static constexpr Kind kKind = Kind::LayerCache;
    LayerCache() : Component(kKind) {}
    // A graphic (or the fade group over it) that changed within this many frames stays out of the layer.
    static constexpr std::uint64_t kSettleFrames = 12;
    struct Look {
        std::uint64_t hash = 0;
        std::uint64_t changed = 0;  // frame of the last change
    };
    using Seen = std::unordered_map<const Component*, Look>;  // graphics and fade groups

    ~LayerCache() override;
    void OnDisable() override { Drop(); }
    void Drop();

    // Statistics, for tests and benchmarks.
    int redraws = 0;
    int reuses = 0;
    // Object whose graphic ended the layer in the last frame (empty: the layer held everything).
    std::string endedAt;

private:
    friend class Renderer2D;
    SDL_Texture* texture_ = nullptr;
    int w_ = 0, h_ = 0;
    std::uint64_t hash_ = 0;  // content the texture holds
    std::uint64_t frame_ = 0;
    Seen seen_;
};

}  // namespace qb
