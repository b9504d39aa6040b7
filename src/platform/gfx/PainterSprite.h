#pragma once
// The pixels of one shape the Painter keeps for the software renderer: straight-alpha ARGB (a
// sprite, blitted as it is) or cover and shade (a mask, coloured when it is drawn). Each row is
// split into runs of clear, opaque and partly covered pixels, so that drawing straight into a
// frame buffer skips the clear ones and copies the opaque ones.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/GfxTypes.h"

struct SDL_Surface;

namespace qb {

// Pixels x0 <= x < x1, y0 <= y < y1 of a frame buffer.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

class PainterSprite {
public:
    PainterSprite() = default;
    PainterSprite(PainterSprite&& o) noexcept { *this = std::move(o); }
    PainterSprite& operator=(PainterSprite&& o) noexcept;
    PainterSprite(const PainterSprite&) = delete;
    PainterSprite& operator=(const PainterSprite&) = delete;
    // w x h straight-alpha 0xAARRGGBB pixels, row-major.
    static PainterSprite FromPixels(int w, int h, std::vector<uint32_t> pixels);
    // w x h covers (0 clear .. 255 solid) and shades (0 inner colour .. 255 outer colour).
    static PainterSprite FromMask(int w, int h, std::vector<uint8_t> cover, std::vector<uint8_t> shade);

    // The sprite as bytes (pixels and runs), and back: Read is false, leaving `out` as it was, for
    // bytes that are not a sprite of at most maxPixels pixels. The sprite read draws from `bytes`
    // themselves (4-byte aligned), which must outlive it.
    void AppendTo(std::string& out) const;
    std::size_t ByteSize() const;  // what AppendTo adds
    static bool Read(std::span<const uint8_t> bytes, std::size_t maxPixels, PainterSprite& out);

    int Width() const { return w_; }
    int Height() const { return h_; }
    bool IsMask() const { return cover_ != nullptr; }
    std::span<const uint32_t> Pixels() const { return {px_, px_ ? size_t(w_) * size_t(h_) : 0}; }

    // Blends the sprite with its top-left pixel at (x, y) into an ARGB8888 surface, only within
    // `clip`, its colours and alpha multiplied by `tint`: the very pixels SDL's blended blit of the
    // same sprite (as a texture with that colour and alpha modulation) gives.
    void Blend(SDL_Surface* target, int x, int y, const PixelRect& clip, Color tint = {255, 255, 255, 255}) const;
    // Draws the mask with its top-left pixel at (x, y): colour from inner to outer by the shade,
    // alpha that colour's alpha times the cover; blended, or added (light).
    void Paint(SDL_Surface* target, int x, int y, const PixelRect& clip, Color inner, Color outer, bool additive) const;

private:
    enum Kind : uint32_t { kClear, kOpaque, kPartial };
    struct Run {
        int32_t x, n;
        Kind kind;
    };
    static_assert(sizeof(Run) == 12);
    // Points the pixels and runs at the sprite's own vectors.
    void Own();
    // Splits every row into runs; `alphaAt(i)` is the alpha (or cover) of pixel i.
    template <class F>
    void BuildRuns(F&& alphaAt);
    // Calls f(run, row, dst row, first, last) for each run of a row that is not clear and falls in
    // the clip, with [first, last) the part of the run to draw (sprite columns).
    template <class F>
    void ForRuns(SDL_Surface* target, int x, int y, const PixelRect& clip, F&& f) const;

    int w_ = 0, h_ = 0;
    // What is drawn: the sprite's own vectors, or bytes read (Read).
    const uint32_t* px_ = nullptr;
    const uint8_t *cover_ = nullptr, *shade_ = nullptr;
    const Run* runs_ = nullptr;
    const uint32_t* rowRuns_ = nullptr;  // index of each row's first run; h + 1 entries
    std::size_t runCount_ = 0;
    std::vector<uint32_t> ownPx_;
    std::vector<uint8_t> ownCover_, ownShade_;
    std::vector<Run> ownRuns_;
    std::vector<uint32_t> ownRowRuns_;
};

}  // namespace qb
