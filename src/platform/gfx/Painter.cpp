/*
 * Draws shapes, textures and clips either through an SDL renderer or straight into the pixels of a
 * software surface. A shape method typically leaves early when Skip says nothing can show, applies
 * the global alpha to its colours, builds a cache key and calls DrawSprite; if that declines, the
 * shape goes to the triangle mesh. DirectTarget decides for each draw whether the surface can be
 * written by hand. The clip stack and the global alpha are shared by the drawing methods, so
 * pushes and pops, and BeginLayer and EndLayer, must be paired.
 */
#include "platform/gfx/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/gfx/ShapeMesh.h"
#include "platform/gfx/ShapePaths.h"
#include "platform/gfx/ShapeRaster.h"

namespace qb {

using shape_paths::Dedupe;

namespace {
// 32-bit pixels with the colour in the low three bytes; the top byte is alpha or unused (a window's
// pixels), which the colour never depends on.
bool Writable(const SDL_Surface* s) {
    // Surfaces that need locking are refused because the callers write to the pixels without a
    // lock.
    return s && s->format && !SDL_MUSTLOCK(s) &&
           (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
}
}  // namespace

// Writing pixels directly is set up only for a software renderer, the one case where snapBias_ is
// not zero. A given screen must be ARGB8888 and need no lock; the window serves only when no
// screen was passed. The mesh is made last because it takes the bias.
Painter::Painter(SDL_Renderer* renderer, SDL_Surface* screen, SDL_Window* window) : renderer_(renderer) {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        snapBias_ = 0.5f;
    if (snapBias_ != 0.0f && screen && screen->format && screen->format->format == SDL_PIXELFORMAT_ARGB8888 &&
        !SDL_MUSTLOCK(screen))
        screen_ = screen;
    else if (snapBias_ != 0.0f && !screen)
        window_ = window;
    mesh_ = std::make_unique<ShapeMesh>(renderer_, snapBias_);
}

// The window's surface is asked for again at each call, as SDL replaces it when the window is
// resized and an old pointer would dangle.
SDL_Surface* Painter::Screen() const {
    if (screen_) return screen_;
    if (!window_) return nullptr;
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    return Writable(s) ? s : nullptr;
}

Painter::~Painter() { DropCaches(); }

void Painter::DropCaches() {
    sprites_.Drop();
    copies_.Drop();
}

// Returns the surface to write by hand, or null when the renderer must draw: with no surface,
// inside a layer (a render target is set), or under a scale or viewport that would shift
// coordinates. Call it right before writing, since the flush at its end is what keeps earlier
// renderer draws underneath.
SDL_Surface* Painter::DirectTarget() const {
    if ((!screen_ && !window_) || SDL_GetRenderTarget(renderer_)) return nullptr;
    SDL_Surface* screen = Screen();
    if (!screen) return nullptr;
    // Only while the renderer maps drawing coordinates one to one onto the surface.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    if (sx != 1.0f || sy != 1.0f || view.x != 0 || view.y != 0 || view.w != screen->w || view.h != screen->h)
        return nullptr;
    // Whatever SDL still holds back must land first.
    SDL_RenderFlush(renderer_);
    return screen;
}

// On false, target is null and clip is left as it was.
bool Painter::DirectPixels(SDL_Surface*& target, PixelRect& clip) const {
    target = DirectTarget();
    if (!target) return false;
    clip = ClipPixels(target);
    return true;
}

// The result is half-open and lies within the surface, so loops over it can index rows unchecked.
// Edges round outwards: a clip from x 2.3 to 7.2 covers columns 2 to 7, with x0 = 2 and x1 = 8.
PixelRect Painter::ClipPixels(const SDL_Surface* target) const {
    PixelRect r{0, 0, target->w, target->h};
    if (clips_.empty()) return r;
    const Clip& c = clips_.back();
    if (c.empty) return {};
    // The same pixels ApplyClip hands the renderer.
    r.x0 = std::max(r.x0, int(std::floor(c.rect.x)));
    r.y0 = std::max(r.y0, int(std::floor(c.rect.y)));
    r.x1 = std::min(r.x1, int(std::ceil(c.rect.Right())));
    r.y1 = std::min(r.y1, int(std::ceil(c.rect.Bottom())));
    return r;
}

// True means the shape is dealt with, also when there was nothing to draw; false asks the caller
// to draw it another way. The key must hold whatever paint depends on besides position, or a
// sprite of a different look would be reused.
bool Painter::DrawSprite(const std::string& key, Vec2 anchor, RectF bounds,
                         const std::function<void(ShapeRaster&)>& paint) {
    // The software renderer's triangles snap to whole pixels and every blended one costs a
    // temporary surface, and a GPU's triangles cost a pass through its rasteriser every frame; a
    // shape is rather painted on the CPU with exact coverage into a sprite, blitted, and kept for
    // the next time the same shape (size, colours, quarter-pixel offset) is drawn: then it is one
    // blit of a texture uploaded once.
    ShapeSpriteCache::Placement p;
    const int placed = ShapeSpriteCache::Place(key, anchor, bounds, CurrentClip(), p);
    // Zero ends the draw as done, while a negative result sends the caller to its fallback.
    if (placed <= 0) return placed == 0;
    ShapeSpriteCache::Sprite scratch;
    ShapeSpriteCache::Sprite& s = sprites_.Find(
        p,
        [&] {
            ShapeRaster raster(p.w, p.h, p.origin);
            paint(raster);
            return PainterSprite::FromPixels(p.w, p.h, raster.TakePixels());
        },
        scratch);
    if (SDL_Surface* target = DirectTarget()) {
        // This way needs no texture, so none is asked for unless the renderer has to draw.
        s.pixels.Blend(target, p.x, p.y, ClipPixels(target));
    } else if (SDL_Texture* tex = ShapeSpriteCache::TextureOf(renderer_, s)) {
        const SDL_Rect dst{p.x, p.y, p.w, p.h};
        SDL_RenderCopy(renderer_, tex, nullptr, &dst);
    } else {
        return false;
    }
    // A texture left in the scratch sprite is freed here, after the copy that used it.
    if (scratch.tex) SDL_DestroyTexture(scratch.tex);
    return true;
}

// Like DrawSprite, but the picture holds only cover and shade, and the two colours come in when it
// is blended. A change of colour or fade therefore needs no new mask. It works on a direct surface
// alone: without one it returns false before anything else is looked at.
bool Painter::DrawMask(const std::string& key, Vec2 anchor, RectF bounds, const std::function<void(Mask&)>& paint,
                       Color inner, Color outer, bool additive) {
    SDL_Surface* target = DirectTarget();
    if (!target) return false;
    if (Skip()) return true;
    ShapeSpriteCache::Placement p;
    const int placed = ShapeSpriteCache::Place(key, anchor, bounds, CurrentClip(), p);
    if (placed <= 0) return placed == 0;
    ShapeSpriteCache::Sprite scratch;
    ShapeSpriteCache::Sprite& s = sprites_.Find(
        p,
        [&] {
            Mask m;
            m.w = p.w;
            m.h = p.h;
            m.origin = p.origin;
            // Both planes start at zero, so pixels that paint leaves alone stay uncovered.
            m.cover.assign(size_t(p.w) * size_t(p.h), 0);
            m.shade.assign(m.cover.size(), 0);
            paint(m);
            return PainterSprite::FromMask(p.w, p.h, std::move(m.cover), std::move(m.shade));
        },
        scratch);
    s.pixels.Paint(target, p.x, p.y, ClipPixels(target), Apply(inner), Apply(outer), additive);
    return true;
}

// The drawing methods ask this first, which also covers an empty clip: ApplyClip does not pass
// that one to the renderer, so the renderer's own clip would let the shape through.
bool Painter::Skip() const {
    return renderer_ == nullptr || globalAlpha_ <= 0.0f || (!clips_.empty() && clips_.back().empty);
}

// Alpha 200 under a global alpha of 0.5 becomes 100. Applying it twice would give 50, so methods
// that hand over to another public method pass the original colour.
Color Painter::Apply(Color c) const {
    if (globalAlpha_ >= 1.0f) return c;
    return c.WithAlpha(uint8_t(std::lround(c.a * globalAlpha_)));
}

// Fills the whole target whatever the clip or global alpha; the colour's alpha is stored, not
// blended.
void Painter::Clear(Color c) {
    if (!renderer_) return;
    if (SDL_Surface* target = DirectTarget()) {
        // SDL fills with streaming stores that bypass the cache: several times slower here.
        const uint32_t px = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
        for (int y = 0; y < target->h; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + std::ptrdiff_t(y) * target->pitch);
            std::fill(row, row + target->w, px);
        }
        return;
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void Painter::CopyOpaque(SDL_Texture* tex, const SDL_Rect& dst) {
    // `tex` is dst's size.
    if (!renderer_ || !tex || dst.w <= 0 || dst.h <= 0) return;
    // The texture's own blend mode is put back at the end, so that later draws of it still blend.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(tex, &mode);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    // At a width of 1 the second part would have no columns, so the plain copy is used.
    if (snapBias_ != 0.0f && dst.w > 1) {
        // The software renderer copies rows that start on a 16-byte boundary with streaming stores
        // that bypass the cache, several times slower here than a plain copy: the first column goes
        // on its own, so the rest of each row starts off that boundary.
        const SDL_Rect col{0, 0, 1, dst.h}, rest{1, 0, dst.w - 1, dst.h};
        const SDL_Rect colDst{dst.x, dst.y, 1, dst.h}, restDst{dst.x + 1, dst.y, dst.w - 1, dst.h};
        SDL_RenderCopy(renderer_, tex, &col, &colDst);
        SDL_RenderCopy(renderer_, tex, &rest, &restDst);
    } else {
        SDL_RenderCopy(renderer_, tex, nullptr, &dst);
    }
    SDL_SetTextureBlendMode(tex, mode);
}

void Painter::FillRect(RectF r, Color c) {
    auto whole = [](float v) { return v == std::floor(v); };
    // Fractional edges need partial cover, which the other method handles. The colour goes over
    // unfaded because that method applies the global alpha itself.
    if (!(whole(r.x) && whole(r.y) && whole(r.w) && whole(r.h))) {
        FillRoundedRect(r, 0.0f, c, c);
        return;
    }
    // On the pixel grid: exact edges, no fringe (backgrounds, dimmers, cells stay crisp).
    if (Skip() || r.w <= 0 || r.h <= 0) return;
    c = Apply(c);
    if (SDL_Surface* target = DirectTarget(); target && c.a > 0) {
        // Straight into the headless screen (a full-screen dimmer is most of a window's frame
        // otherwise), with SDL's own arithmetic: the colour premultiplied, then d * (255 - a) / 255
        // added, every product rounded down.
        const PixelRect clip = ClipPixels(target);
        // r is whole here, so the casts lose nothing; the clip bounds keep the writes on the
        // surface.
        const int x0 = std::max(clip.x0, int(r.x)), x1 = std::min(clip.x1, int(r.x + r.w));
        const int y0 = std::max(clip.y0, int(r.y)), y1 = std::min(clip.y1, int(r.y + r.h));
        if (x0 >= x1 || y0 >= y1) return;
        const uint32_t a = c.a, inva = 255 - a;
        // At alpha 128, red 200 adds 200 * 128 / 255 = 100, and an old value of 100 keeps 100 *
        // 127 / 255 = 49, giving 149. As both parts are rounded down, their sum stays within 255
        // and the addition below cannot carry into the next channel.
        const uint32_t add = (a << 24) | ((uint32_t(c.r) * a / 255) << 16) | ((uint32_t(c.g) * a / 255) << 8) |
                             (uint32_t(c.b) * a / 255);
        // n / 255 rounded down is (n + (n >> 8) + 1) >> 8 for every product of two bytes, so two
        // channels at a time fit in one word.
        auto keep = [inva](uint32_t lanes) {
            // Each lane has 16 bits and the largest product, 255 * 255 = 65025, fits. For 100 *
            // 127 = 12700 the next line computes (12700 + 49 + 1) >> 8 = 49, the same as dividing
            // by 255. The inner mask keeps the upper lane's bits out of the lower one.
            const uint32_t n = lanes * inva;
            return ((n + ((n >> 8) & 0x00ff00ffu) + 0x00010001u) >> 8) & 0x00ff00ffu;
        };
        for (int y = y0; y < y1; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + std::ptrdiff_t(y) * target->pitch);
            // Nothing of the old pixel survives at full alpha, so the row is filled without
            // reading it.
            if (a == 255) {
                std::fill(row + x0, row + x1, 0xff000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b);
                continue;
            }
            for (int x = x0; x < x1; ++x) {
                const uint32_t d = row[x];
                // The first call handles red and blue, the second alpha and green, shifted down
                // into the same lanes and back up.
                row[x] = (keep(d & 0x00ff00ffu) | (keep((d >> 8) & 0x00ff00ffu) << 8)) + add;
            }
        }
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect fr{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(renderer_, &fr);
}

// Takes one of three ways: plain rows for a rectangle on the pixel grid with square corners, a
// cached sprite, or the mesh. The colours stay as passed in topIn and bottomIn because the sprite
// needs them without the sliver fade.
void Painter::FillRoundedRect(RectF r, float radius, Color topIn, Color bottomIn) {
    if (Skip() || r.w <= 0 || r.h <= 0) return;
    Color top = topIn, bottom = bottomIn;
    // Slivers thinner than a pixel: fade by coverage instead of vanishing.
    const float coverage = std::min(1.0f, r.w) * std::min(1.0f, r.h);
    top = Apply(top).Faded(coverage);
    bottom = Apply(bottom).Faded(coverage);
    // Corners cannot be larger than half the shorter side: a 40 x 10 rectangle asked for radius 8
    // gets 5.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    auto whole = [](float v) { return v == std::floor(v); };
    if (radius == 0 && coverage >= 1 && whole(r.x) && whole(r.y) && whole(r.w) && whole(r.h)) {
        // Grid-aligned plain rect (full-screen backgrounds): one solid row per pixel row.
        const bool opaque = top.a == 255 && bottom.a == 255;
        SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const int rows = int(r.h);
        Color last{0, 0, 0, 0};
        int runStart = 0;
        // Neighbouring rows of equal colour are drawn as one rectangle, so a flat fill takes a
        // single call. The loop runs one step past the last row to draw the final run; if row 3 is
        // the first to differ, rows 0 to 2 go out with height 3.
        for (int y = 0; y <= rows; ++y) {
            // Sampled at the row's centre: four rows take 0.125, 0.375, 0.625 and 0.875 of the way
            // from top to bottom.
            const Color c = y < rows ? Color::Lerp(top, bottom, (y + 0.5f) / r.h) : Color{};
            if (y == rows || (y > runStart && !(c == last))) {
                SDL_SetRenderDrawColor(renderer_, last.r, last.g, last.b, last.a);
                const SDL_FRect fr{r.x, r.y + float(runStart), r.w, float(y - runStart)};
                SDL_RenderFillRectF(renderer_, &fr);
                runStart = y;
            }
            last = c;
        }
        return;
    }
    {
        // The raster works out exact cover itself, so it gets colours without the sliver fade;
        // with it, a thin shape would be dimmed twice.
        const Color t = Apply(topIn), b = Apply(bottomIn);
        if (DrawSprite(ShapeSpriteCache::Key('R', {r.x, r.y}, {r.w, r.h, radius}, {t, b}), {r.x, r.y}, r.Expanded(1),
                       [&](ShapeRaster& s) { s.RoundedRect(r, radius, t, b); }))
            return;
    }
    mesh_->RoundedRect(r, radius, top, bottom);
}

// The bounds grow by half the stroke, taken as at least one pixel wide, plus one pixel for soft
// edges: a width of 4 adds 3 on each side. Zero width or height of r is allowed, as an outline
// still shows there.
void Painter::StrokeRoundedRect(RectF r, float radius, float width, Color c) {
    if (Skip() || width <= 0 || r.w < 0 || r.h < 0) return;
    c = Apply(c);
    if (DrawSprite(ShapeSpriteCache::Key('S', {r.x, r.y}, {r.w, r.h, radius, width}, {c}), {r.x, r.y},
                   r.Expanded(std::max(width, 1.0f) * 0.5f + 1),
                   [&](ShapeRaster& s) { s.RoundedRectStroke(r, radius, width, c); }))
        return;
    mesh_->RoundedRectStroke(r, radius, width, c);
}

void Painter::FillCircle(Vec2 c, float r, Color inner, Color outer) {
    if (Skip() || r <= 0) return;
    // The global alpha goes into the colours before the key is made, so each distinct faded colour
    // has a sprite of its own.
    inner = Apply(inner);
    outer = Apply(outer);
    if (DrawSprite(ShapeSpriteCache::Key('C', c, {r}, {inner, outer}), c, RectF::FromCenter(c, {2 * r + 2, 2 * r + 2}),
                   [&](ShapeRaster& s) { s.Circle(c, r, inner, outer); }))
        return;
    mesh_->Circle(c, r, inner, outer);
}

void Painter::StrokeCircle(Vec2 c, float r, float width, Color color) {
    if (Skip() || width <= 0 || r <= 0) return;
    color = Apply(color);
    // The side of the bounding square: radius 10 and width 4 give 2 * 12 + 2 = 26, one spare pixel
    // on each side.
    const float reach = 2 * (r + std::max(width, 1.0f) * 0.5f) + 2;
    if (DrawSprite(ShapeSpriteCache::Key('O', c, {r, width}, {color}), c, RectF::FromCenter(c, {reach, reach}),
                   [&](ShapeRaster& s) { s.Ring(c, r, width, color); }))
        return;
    mesh_->CircleStroke(c, r, width, color);
}

void Painter::FillPie(Vec2 c, float r, float startDeg, float fillAmount, Color color) {
    if (Skip() || r <= 0) return;
    fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillAmount <= 0.0f) return;
    // A full pie has no straight edges, so it becomes a circle and shares that sprite. FillCircle
    // applies the global alpha, hence the untouched colour.
    if (fillAmount >= 1.0f) {
        FillCircle(c, r, color, color);
        return;
    }
    const Color col = Apply(color);
    // The raster takes the sweep in degrees and the mesh takes the fraction: 0.25 is 90 degrees
    // for the raster.
    if (DrawSprite(ShapeSpriteCache::Key('P', c, {r, startDeg, fillAmount}, {col}), c,
                   RectF::FromCenter(c, {2 * r + 2, 2 * r + 2}),
                   [&](ShapeRaster& s) { s.Pie(c, r, startDeg, fillAmount * 360.0f, col); }))
        return;
    mesh_->Pie(c, r, startDeg, fillAmount, col);
}

void Painter::SoftShadow(RectF r, float radius, float blur, Color color) {
    if (Skip() || r.w <= 0 || r.h <= 0) return;
    // Under one pixel of blur a plain fill is drawn, again with the colour not yet faded.
    if (blur < 1.0f) {
        FillRoundedRect(r, radius, color, color);
        return;
    }
    color = Apply(color);
    // The blur reaches half its size beyond r, so a blur of 8 adds 5 pixels on each side with the
    // spare one.
    if (DrawSprite(ShapeSpriteCache::Key('H', {r.x, r.y}, {r.w, r.h, radius, blur}, {color}), {r.x, r.y},
                   r.Expanded(blur * 0.5f + 1), [&](ShapeRaster& s) { s.Shadow(r, radius, blur, color); }))
        return;
    mesh_->Shadow(r, radius, blur, color);
}

void Painter::Polyline(const std::vector<Vec2>& input, float width, Color color, bool roundCaps) {
    if (Skip() || width <= 0 || input.empty()) return;
    std::vector<Vec2> pts = input;
    Dedupe(pts, false);
    // A line whose points fall together has no length: round caps leave a dot as wide as the line,
    // and otherwise nothing is drawn.
    if (pts.size() == 1) {
        if (roundCaps) FillCircle(pts[0], width * 0.5f, color, color);
        return;
    }
    color = Apply(color);
    {
        RectF box;
        // PointsKey also fills box, whose corner is the anchor, so it has to run before DrawSprite
        // is called.
        const std::string key = ShapeSpriteCache::PointsKey('L', pts, {width, roundCaps ? 1.0f : 0.0f}, color, box);
        if (DrawSprite(key, {box.x, box.y}, box.Expanded(std::max(width, 1.0f) * 0.5f + 1),
                       [&](ShapeRaster& s) { s.Polyline(pts, width, color, roundCaps); }))
            return;
    }
    mesh_->Polyline(pts, width, color, roundCaps);
}

void Painter::Star(Vec2 c, float rOuter, float rInner, int points, Color fill) {
    if (Skip() || points < 2 || rOuter <= 0) return;
    fill = Apply(fill);
    std::vector<Vec2> outline;
    outline.reserve(points * 2);
    // Outer and inner corners alternate, starting straight up because y grows downwards. Five
    // points make ten corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const float a = -kPi / 2 + kPi * float(i) / float(points);
        const float rr = (i % 2 == 0) ? rOuter : rInner;
        outline.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
    }
    if (DrawSprite(ShapeSpriteCache::Key('T', c, {rOuter, rInner, float(points)}, {fill}), c,
                   RectF::FromCenter(c, {2 * rOuter + 2, 2 * rOuter + 2}),
                   [&](ShapeRaster& s) { s.Polygon(outline, fill); }))
        return;
    mesh_->Fan(c, fill, outline);
}

void Painter::FillPolygon(const std::vector<Vec2>& input, Color color) {
    if (Skip() || input.size() < 3) return;
    color = Apply(color);
    std::vector<Vec2> pts = input;
    Dedupe(pts, true);
    // Checked again because removing repeated points can leave too few for an area.
    if (pts.size() < 3) return;
    {
        RectF box;
        const std::string key = ShapeSpriteCache::PointsKey('G', pts, {}, color, box);
        if (DrawSprite(key, {box.x, box.y}, box.Expanded(1), [&](ShapeRaster& s) { s.Polygon(pts, color); })) return;
    }
    mesh_->Fan(pts[0], color, pts);
}

void Painter::DrawTexture(SDL_Texture* tex, RectF dst, Color tint, float angleDeg, const RectF* src) {
    if (Skip() || !tex || dst.w <= 0 || dst.h <= 0) return;
    tint = Apply(tint);
    // Only a whole, unturned texture can be blended by hand; the size test below also rules out
    // scaling. When any condition fails, or no pixels of the texture are to be had, the renderer
    // draws it.
    if (angleDeg == 0.0f && !src && (screen_ || window_)) {
        if (SDL_Surface* target = DirectTarget()) {
            // The software renderer places an unscaled copy at the rect's corner, truncated.
            const int x = int(dst.x), y = int(dst.y), w = int(dst.w), h = int(dst.h);
            int tw = 0, th = 0;
            if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) == 0 && tw == w && th == h) {
                if (const PainterSprite* px = copies_.PixelsOf(renderer_, tex)) {
                    px->Blend(target, x, y, ClipPixels(target), tint);
                    return;
                }
            }
        }
    }
    // These settings stay on the texture, so both are set before each renderer copy, or the last
    // tint would carry over.
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    SDL_Rect s;
    if (src)
        s = {int(std::lround(src->x)), int(std::lround(src->y)), int(std::lround(src->w)), int(std::lround(src->h))};
    if (angleDeg == 0.0f)
        SDL_RenderCopyF(renderer_, tex, src ? &s : nullptr, &d);
    else
        SDL_RenderCopyExF(renderer_, tex, src ? &s : nullptr, &d, angleDeg, nullptr, SDL_FLIP_NONE);
}

void Painter::DrawTextureFill(SDL_Texture* tex, RectF dst, Color tint, int fillMethod, float fillAmount) {
    if (Skip() || !tex || dst.w <= 0 || dst.h <= 0) return;
    fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillAmount <= 0.0f) return;
    // A full fill is an ordinary draw, which may take the direct way; DrawTexture applies the
    // global alpha, so tint is passed on before Apply.
    if (fillAmount >= 1.0f) {
        DrawTexture(tex, dst, tint);
        return;
    }
    tint = Apply(tint);
    mesh_->TextureFill(tex, dst, tint, FillMethod(fillMethod), fillAmount);
}

void Painter::DrawTriangles(const SDL_Vertex* vertices, int count, SDL_Texture* tex, bool additive) {
    if (Skip() || !vertices || count < 3) return;
    // The colours sit in the vertices, so the global alpha is handed on instead of being applied
    // here.
    mesh_->Triangles(vertices, count, tex, additive, globalAlpha_);
}

void Painter::ApplyClip() {
    if (!renderer_) return;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Clip& c = clips_.back();
    if (c.empty) return;  // nothing is drawn while an empty clip is on top
    const int x0 = int(std::floor(c.rect.x)), y0 = int(std::floor(c.rect.y));
    // The width comes from the rounded edges. From 0.6 to 2.4 that is 3 - 0 = 3 columns, whereas
    // rounding up the width of 1.8 would give 2 and lose the last one.
    const int x1 = int(std::ceil(c.rect.Right())), y1 = int(std::ceil(c.rect.Bottom()));
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Without a clip this is the whole output, or an empty rectangle when there is no renderer.
RectF Painter::CurrentClip() const {
    if (!clips_.empty()) return clips_.back().rect;
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {0, 0, float(w), float(h)};
}

void Painter::PushClip(RectF r) {
    // Cut to the clip below it, so a nested clip can narrow the visible area but not widen it.
    const RectF c = clips_.empty() ? r : clips_.back().rect.Intersect(r);
    clips_.push_back({c, c.w <= 0 || c.h <= 0});
    ApplyClip();
}

// The outer clip has to be handed to the renderer again, as SDL holds a single rectangle and not
// the stack. A pop without a push does nothing.
void Painter::PopClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    ApplyClip();
}

// Redirects drawing into a texture, cleared to transparent. The caller's clips are in screen
// coordinates and would cut the layer wrongly, so they are set aside first. There is room for one
// saved stack, so a layer must end before another begins.
void Painter::BeginLayer(SDL_Texture* target, int w, int h) {
    savedClips_ = std::move(clips_);
    clips_.clear();
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    PushClip({0, 0, float(w), float(h)});
}

// Drawing returns to the default target, and the clip is applied only after that switch so that it
// takes effect there.
void Painter::EndLayer() {
    SDL_SetRenderTarget(renderer_, nullptr);
    clips_ = std::move(savedClips_);
    savedClips_.clear();
    ApplyClip();
}

// The clamp keeps the product in Apply within a byte.
void Painter::SetGlobalAlpha(float a) { globalAlpha_ = std::clamp(a, 0.0f, 1.0f); }

}  // namespace qb
