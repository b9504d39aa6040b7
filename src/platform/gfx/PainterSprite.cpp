/*
 * Holds the pixels of one painted shape with its rows split into runs of like coverage, and writes
 * them into an ARGB8888 surface on the CPU. A sprite is built from pixel or mask vectors, or set
 * to read straight from bytes laid out as AppendTo writes them; drawing goes through plain
 * pointers, so both sources share one path. BuildRuns has to come before Own, since growing the
 * run vector can move its buffer. Blend and Paint pass a per-run function to ForRuns, which does
 * the clipping, and both follow SDL's integer rounding.
 */
#include "platform/gfx/PainterSprite.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace qb {

namespace {

// The pitch counts bytes and may include padding after the last pixel, so the row is found by byte
// arithmetic before the cast.
uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch);
}

}  // namespace

// Takes over the view pointers as they are, whether they lead into o's vectors or into bytes given
// to Read, then empties o so that it draws nothing and no longer refers to storage it gave away.
// Without the self-assignment check that clearing would wipe this sprite.
PainterSprite& PainterSprite::operator=(PainterSprite&& o) noexcept {
    if (this == &o) return *this;
    w_ = o.w_;
    h_ = o.h_;
    px_ = o.px_;
    cover_ = o.cover_;
    shade_ = o.shade_;
    runs_ = o.runs_;
    rowRuns_ = o.rowRuns_;
    runCount_ = o.runCount_;
    // Moved vectors keep their buffers, so the pointers stay good.
    ownPx_ = std::move(o.ownPx_);
    ownCover_ = std::move(o.ownCover_);
    ownShade_ = std::move(o.ownShade_);
    ownRuns_ = std::move(o.ownRuns_);
    ownRowRuns_ = std::move(o.ownRowRuns_);
    o.w_ = o.h_ = 0;
    o.px_ = nullptr;
    o.cover_ = o.shade_ = nullptr;
    o.runs_ = nullptr;
    o.rowRuns_ = nullptr;
    o.runCount_ = 0;
    return *this;
}

// Has to follow any change to the vectors, which may move their buffers. An empty cover vector
// becomes a null pointer, and that null is what marks the sprite as ARGB rather than a mask.
void PainterSprite::Own() {
    px_ = ownPx_.empty() ? nullptr : ownPx_.data();
    cover_ = ownCover_.empty() ? nullptr : ownCover_.data();
    shade_ = ownShade_.empty() ? nullptr : ownShade_.data();
    runs_ = ownRuns_.data();
    rowRuns_ = ownRowRuns_.data();
    runCount_ = ownRuns_.size();
}

PainterSprite PainterSprite::FromPixels(int w, int h, std::vector<uint32_t> pixels) {
    PainterSprite s;
    s.w_ = std::max(0, w);
    s.h_ = std::max(0, h);
    s.ownPx_ = std::move(pixels);
    // Fits the buffer to exactly w * h entries: missing pixels become clear, surplus ones are
    // dropped. For 4 x 2 with six pixels given, the last two are 0.
    s.ownPx_.resize(size_t(s.w_) * size_t(s.h_), 0u);
    // The callback reads ownPx_ because px_ stays null until Own.
    s.BuildRuns([&s](size_t i) { return uint8_t(s.ownPx_[i] >> 24); });
    s.Own();
    return s;
}

PainterSprite PainterSprite::FromMask(int w, int h, std::vector<uint8_t> cover, std::vector<uint8_t> shade) {
    PainterSprite s;
    s.w_ = std::max(0, w);
    s.h_ = std::max(0, h);
    const size_t n = size_t(s.w_) * size_t(s.h_);
    s.ownCover_ = std::move(cover);
    s.ownShade_ = std::move(shade);
    s.ownCover_.resize(n, 0);
    s.ownShade_.resize(n, 0);
    // Own would turn an empty cover vector into a null pointer and IsMask would then say ARGB, so
    // a mask without pixels keeps one dummy byte.
    if (n == 0) s.ownCover_.assign(1, 0);  // still a mask
    s.BuildRuns([&s](size_t i) { return s.ownCover_[i]; });
    s.Own();
    return s;
}

namespace {
// The bytes: width, height, mask (u32 each), pixel bytes (ARGB, or covers then shades, padded
// to 4), the h + 1 row starts, then each run's x, length and kind (u32 each).
void PutU32(std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
uint32_t GetU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
}  // namespace

// A 3 x 1 mask with one run takes 12 bytes of header, 6 of covers and shades padded to 8, 8 for
// two row starts and 12 for the run: 40.
std::size_t PainterSprite::ByteSize() const {
    const size_t n = size_t(w_) * size_t(h_);
    return 12 + (IsMask() ? (2 * n + 3) & ~size_t(3) : n * 4) + (size_t(h_) + 1) * 4 + runCount_ * sizeof(Run);
}

void PainterSprite::AppendTo(std::string& out) const {
    out.reserve(out.size() + ByteSize());
    const size_t n = size_t(w_) * size_t(h_);
    PutU32(out, uint32_t(w_));
    PutU32(out, uint32_t(h_));
    PutU32(out, IsMask() ? 1u : 0u);
    if (IsMask()) {
        out.append(reinterpret_cast<const char*>(cover_), n);
        out.append(reinterpret_cast<const char*>(shade_), n);
        // Rounds the length of the whole string, so the padding agrees with ByteSize and Read only
        // if `out` held a multiple of four bytes on entry.
        out.resize((out.size() + 3) & ~size_t(3), '\0');
    } else {
        out.append(reinterpret_cast<const char*>(px_), n * 4);
    }
    out.append(reinterpret_cast<const char*>(rowRuns_), (size_t(h_) + 1) * 4);
    for (size_t i = 0; i < runCount_; ++i) {
        PutU32(out, uint32_t(runs_[i].x));
        PutU32(out, uint32_t(runs_[i].n));
        PutU32(out, uint32_t(runs_[i].kind));
    }
}

// Values are in the machine's own byte order. Row starts and runs are later read through typed
// pointers into the buffer, hence the alignment test; as each section is a multiple of four bytes
// long, an aligned start keeps the later ones aligned too.
bool PainterSprite::Read(std::span<const uint8_t> bytes, std::size_t maxPixels, PainterSprite& out) {
    const uint8_t* p = bytes.data();
    size_t left = bytes.size();
    if (left < 12 || reinterpret_cast<uintptr_t>(p) % alignof(uint32_t) != 0) return false;
    const uint32_t w = GetU32(p), h = GetU32(p + 4), mask = GetU32(p + 8);
    p += 12;
    left -= 12;
    // Bounding the pixel count first also bounds the section sizes computed from it below.
    if (w == 0 || h == 0 || w > maxPixels || h > maxPixels || size_t(w) * size_t(h) > maxPixels || mask > 1)
        return false;
    const size_t n = size_t(w) * size_t(h);
    const size_t pixelBytes = mask ? (2 * n + 3) & ~size_t(3) : 4 * n;
    const size_t rowBytes = (size_t(h) + 1) * 4;
    // What is left after pixels and row starts must be a whole number of runs; stray trailing
    // bytes make the data invalid.
    if (left < pixelBytes + rowBytes || (left - pixelBytes - rowBytes) % sizeof(Run) != 0) return false;
    const size_t runs = (left - pixelBytes - rowBytes) / sizeof(Run);
    // Every run must lie within its row, so that drawing never leaves the pixels.
    const auto* rowRuns = reinterpret_cast<const uint32_t*>(p + pixelBytes);
    const auto* run = reinterpret_cast<const uint8_t*>(rowRuns + h + 1);
    // Starting at 0, ending at the run count and never decreasing in between keeps the run range
    // of each row inside the run table.
    if (rowRuns[0] != 0 || rowRuns[h] != runs) return false;
    for (size_t y = 0; y < h; ++y)
        if (rowRuns[y] > rowRuns[y + 1]) return false;
    for (size_t i = 0; i < runs; ++i, run += sizeof(Run)) {
        const uint32_t x = GetU32(run), len = GetU32(run + 4), kind = GetU32(run + 8);
        // Comparing len with w - x avoids the overflow x + len could have: in a row of 10, x = 8
        // with len = 3 fails because 3 > 2. Clear runs are refused, as BuildRuns does not store
        // them.
        if (x >= w || len == 0 || len > w - x || (kind != kOpaque && kind != kPartial)) return false;
    }
    PainterSprite s;
    s.w_ = int(w);
    s.h_ = int(h);
    if (mask) {
        s.cover_ = p;
        s.shade_ = p + n;
    } else {
        s.px_ = reinterpret_cast<const uint32_t*>(p);
    }
    s.rowRuns_ = rowRuns;
    s.runs_ = reinterpret_cast<const Run*>(rowRuns + h + 1);
    s.runCount_ = runs;
    out = std::move(s);
    return true;
}

template <class F>
void PainterSprite::BuildRuns(F&& alphaAt) {
    ownRuns_.clear();
    // Row y owns the runs from entry y up to entry y + 1, so the extra last entry closes the final
    // row. A first row of alphas 0 0 255 255 128 gives {2, 2, opaque} and {4, 1, partial}, and the
    // second row then starts at run 2.
    ownRowRuns_.assign(size_t(h_) + 1, 0);
    for (int y = 0; y < h_; ++y) {
        ownRowRuns_[size_t(y)] = uint32_t(ownRuns_.size());
        const size_t row = size_t(y) * size_t(w_);
        for (int x = 0; x < w_;) {
            const uint8_t a = alphaAt(row + size_t(x));
            const Kind kind = a == 0 ? kClear : a == 255 ? kOpaque : kPartial;
            int end = x + 1;
            while (end < w_) {
                const uint8_t b = alphaAt(row + size_t(end));
                if ((b == 0 ? kClear : b == 255 ? kOpaque : kPartial) != kind) break;
                ++end;
            }
            if (kind != kClear) ownRuns_.push_back({x, end - x, kind});
            x = end;
        }
    }
    ownRowRuns_[size_t(h_)] = uint32_t(ownRuns_.size());
}

template <class F>
void PainterSprite::ForRuns(SDL_Surface* target, int x, int y, const PixelRect& clip, F&& f) const {
    // Turns the clip into sprite rows and columns. The surface's own size is not looked at, so the
    // clip must already lie within it.
    const int r0 = std::max(0, clip.y0 - y), r1 = std::min(h_, clip.y1 - y);
    const int c0 = std::max(0, clip.x0 - x), c1 = std::min(w_, clip.x1 - x);
    if (r0 >= r1 || c0 >= c1) return;
    for (int r = r0; r < r1; ++r) {
        // Points at sprite column 0, which may be left of the surface, but is only used from
        // `first` on: at x = -3 with the clip starting at 0, column 3 is the first one written.
        uint32_t* dst = Row(target, y + r) + x;
        for (uint32_t k = rowRuns_[size_t(r)]; k < rowRuns_[size_t(r) + 1]; ++k) {
            const Run& run = runs_[k];
            const int first = std::max(run.x, c0), last = std::min(run.x + run.n, c1);
            if (first < last) f(run.kind, r, dst, first, last);
        }
    }
}

void PainterSprite::Blend(SDL_Surface* target, int x, int y, const PixelRect& clip, Color tint) const {
    if (IsMask() || !target) return;
    // A tint can make opaque pixels translucent, so this path ignores the run kind and blends them
    // one by one. Alpha 200 under a tint alpha of 128 gives 25600 / 255 = 100.
    if (tint != Color{255, 255, 255, 255}) {
        // SDL's blend of a modulated texture: every product divided by 255 and rounded down.
        ForRuns(target, x, y, clip, [this, tint](Kind, int r, uint32_t* dst, int first, int last) {
            const uint32_t* src = px_ + size_t(r) * size_t(w_);
            for (int i = first; i < last; ++i) {
                const uint32_t s = src[i], d = dst[i];
                const uint32_t a = (s >> 24) * tint.a / 255;
                uint32_t sr = ((s >> 16) & 255) * tint.r / 255, sg = ((s >> 8) & 255) * tint.g / 255,
                         sb = (s & 255) * tint.b / 255;
                if (a < 255) {
                    sr = sr * a / 255;
                    sg = sg * a / 255;
                    sb = sb * a / 255;
                }
                const uint32_t na = 255 - a;
                const uint32_t orr = sr + na * ((d >> 16) & 255) / 255, og = sg + na * ((d >> 8) & 255) / 255,
                               ob = sb + na * (d & 255) / 255, oa = a + na * (d >> 24) / 255;
                dst[i] = (oa << 24) | (orr << 16) | (og << 8) | ob;
            }
        });
        return;
    }
    ForRuns(target, x, y, clip, [this](Kind kind, int r, uint32_t* dst, int first, int last) {
        const uint32_t* src = px_ + size_t(r) * size_t(w_);
        if (kind == kOpaque) {
            std::memcpy(dst + first, src + first, size_t(last - first) * sizeof(uint32_t));
            return;
        }
        // SDL's blend of straight-alpha ARGB: each channel s * a / 256 + d * (255 - a) / 256, both
        // rounded down, the alpha channel taking s * 255 / 256 and saturating.
        for (int i = first; i < last; ++i) {
            const uint32_t s = src[i], d = dst[i];
            const uint32_t a = s >> 24, na = 255 - a;
            // Red and blue share one multiplication: each product fits in 16 bits, so blue cannot
            // spill into red, and the mask drops the fractions. With alpha 128, a source of 200
            // over 100 gives 100 + 49 = 149.
            const uint32_t rb =
                ((((s & 0xff00ffu) * a) >> 8) & 0xff00ffu) + ((((d & 0xff00ffu) * na) >> 8) & 0xff00ffu);
            const uint32_t g = ((((s & 0xff00u) * a) >> 8) & 0xff00u) + ((((d & 0xff00u) * na) >> 8) & 0xff00u);
            const uint32_t al = std::min<uint32_t>(255, ((a * 255) >> 8) + (((d >> 24) * na) >> 8));
            dst[i] = (al << 24) | rb | g;
        }
    });
}

void PainterSprite::Paint(SDL_Surface* target, int x, int y, const PixelRect& clip, Color inner, Color outer,
                          bool additive) const {
    if (!IsMask() || !target) return;
    const bool flat = inner == outer;
    ForRuns(target, x, y, clip, [&](Kind, int r, uint32_t* dst, int first, int last) {
        const size_t row = size_t(r) * size_t(w_);
        for (int i = first; i < last; ++i) {
            Color c = inner;
            if (!flat) {
                const uint32_t t = shade_[row + size_t(i)];
                // Signed arithmetic lets a channel fall as well as rise: from 200 to 100 at shade
                // 128 it is 200 - 50 = 150.
                auto mix = [t](uint8_t u, uint8_t v) { return uint8_t(int(u) + (int(v) - int(u)) * int(t) / 255); };
                c = {mix(inner.r, outer.r), mix(inner.g, outer.g), mix(inner.b, outer.b), mix(inner.a, outer.a)};
            }
            // Rounded down at every step, as SDL's own blending of a modulated texture does.
            const uint32_t a = uint32_t(c.a) * cover_[row + size_t(i)] / 255;
            // A pixel without alpha would keep its value in both modes, so the work is skipped.
            if (a == 0) continue;
            const uint32_t sr = c.r * a / 255, sg = c.g * a / 255, sb = c.b * a / 255;
            const uint32_t d = dst[i];
            const uint32_t dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255, da = d >> 24;
            uint32_t orr, og, ob, oa;
            // Light adds the alpha-scaled colour, stops at 255 and leaves the surface's alpha as
            // it was.
            if (additive) {
                orr = std::min<uint32_t>(255, dr + sr);
                og = std::min<uint32_t>(255, dg + sg);
                ob = std::min<uint32_t>(255, db + sb);
                oa = da;
            } else {
                const uint32_t na = 255 - a;
                orr = sr + dr * na / 255;
                og = sg + dg * na / 255;
                ob = sb + db * na / 255;
                oa = a + da * na / 255;
            }
            dst[i] = (oa << 24) | (orr << 16) | (og << 8) | ob;
        }
    });
}

}  // namespace qb
