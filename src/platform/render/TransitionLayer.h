#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/gfx/GfxTypes.h"

struct SDL_Texture;

namespace qb {

// Draws its object while it pops open or closed as a whole (scaled about its pivot, faded through
// its fade group) from one picture of it at rest: the picture is painted once, when what the
// object shows at rest changes, and then only scaled and faded, instead of every panel, shadow and
// outline being painted anew at each size and shade. At rest the object is drawn as usual. The
// picture holds what lies within the object's rect (a window's root covers the screen).
class TransitionLayer : public Component {
public:
    using KindOwner = TransitionLayer;
    static constexpr Kind kKind = Kind::Transition;
    TransitionLayer() : Component(kKind) {}
    ~TransitionLayer() override;
    void OnDisable() override { Drop(); }
    void Drop();

    // Statistics, for tests and benchmarks.
    int redraws = 0;
    int reuses = 0;

private:
    friend class Renderer2D;
    SDL_Texture* target_ = nullptr;   // painted into
    SDL_Texture* picture_ = nullptr;  // the same pixels with straight alpha, drawn scaled
    int w_ = 0, h_ = 0;
    std::uint64_t hash_ = 0;
    RectF shown_;  // the part of the picture that is not clear
};

}  // namespace qb
