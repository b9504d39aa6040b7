#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gfx/GfxTypes.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace qb {

class Painter;

// A picture painted once into a texture of its own and then drawn, turned, as often as needed: a
// face that spins keeps its pixels instead of painting every shape again each frame. The picture
// is painted again only when its size or its content key changes.
class OffscreenPicture {
public:
    OffscreenPicture() = default;
    ~OffscreenPicture();
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;

    // Makes sure the texture holds a w x h picture for `key`, calling `paint` (which draws with
    // the painter in the texture's own pixels, origin at its top-left) when it does not. False when
    // no texture could be made.
    bool Ensure(Painter& painter, int w, int h, std::uint64_t key, const std::function<void()>& paint);
    // Draws the picture into dst, turned clockwise on the screen by angleDeg about dst's centre.
    void Draw(Painter& painter, RectF dst, float angleDeg, Color tint = {255, 255, 255, 255}) const;
    // Only the disc inscribed in the picture shows (a round face): nothing outside it is drawn.
    bool disc = false;
    void Drop();

    int repaints = 0;  // for tests and benchmarks

private:
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* still_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int w_ = 0, h_ = 0;
    std::uint64_t key_ = 0;
    // The picture's pixels (straight-alpha ARGB), kept to turn it on the CPU straight into the
    // headless screen, where that is several times cheaper than the renderer's own turned copy.
    std::vector<std::uint32_t> pixels_;
    bool DrawTurned(Painter& painter, RectF dst, float angleDeg, float alpha) const;
};

}  // namespace qb
