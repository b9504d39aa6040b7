#include "platform/gfx/Painter.h"

#include "platform/gfx/ShapeRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace qb {

namespace {

// Half the width of the alpha fringe laid around every edge.
constexpr float kFeather = 0.5f;

// Number of segments so that a chord of an arc of radius r strays at most ~0.2 px from it.
int ArcSegments(float r, float angle) {
    angle = std::fabs(angle);
    if (r <= 1.0f) return std::max(1, int(std::ceil(angle / (kPi / 4))));
    const float step = 2.0f * std::acos(std::max(0.0f, 1.0f - 0.2f / r));
    return std::clamp(int(std::ceil(angle / step)), 1, 256);
}

// Rect grown by d on every side; shrinking stops at a zero-size rect around the centre.
RectF Offset(const RectF& r, float d) {
    RectF o = r.Expanded(d);
    if (o.w < 0) {
        o.x = r.x + r.w * 0.5f;
        o.w = 0;
    }
    if (o.h < 0) {
        o.y = r.y + r.h * 0.5f;
        o.h = 0;
    }
    return o;
}

// Closed rounded-rect outline, clockwise on screen from the top-left corner; always
// 4 * (segs + 1) points so outlines at different offsets pair up point for point.
void RoundedRectPath(const RectF& r, float radius, int segs, std::vector<Vec2>& out) {
    out.clear();
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    const Vec2 centres[4] = {{r.x + radius, r.y + radius},
                             {r.Right() - radius, r.y + radius},
                             {r.Right() - radius, r.Bottom() - radius},
                             {r.x + radius, r.Bottom() - radius}};
    for (int c = 0; c < 4; ++c) {
        const float a0 = kPi + c * (kPi / 2);
        for (int i = 0; i <= segs; ++i) {
            const float a = a0 + (kPi / 2) * float(i) / float(segs);
            out.push_back({centres[c].x + std::cos(a) * radius, centres[c].y + std::sin(a) * radius});
        }
    }
}

// The corner centres RoundedRectPath uses for the same rect and radius.
void RoundedCentres(const RectF& r, float radius, Vec2 out[4]) {
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    out[0] = {r.x + radius, r.y + radius};
    out[1] = {r.Right() - radius, r.y + radius};
    out[2] = {r.Right() - radius, r.Bottom() - radius};
    out[3] = {r.x + radius, r.Bottom() - radius};
}

void CirclePath(Vec2 c, float r, int segs, std::vector<Vec2>& out) {
    out.clear();
    r = std::max(0.0f, r);
    for (int i = 0; i < segs; ++i) {
        const float a = 2.0f * kPi * float(i) / float(segs);
        out.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
}

Color Transparent(Color c) { return c.WithAlpha(0); }

// Sprites are made for positions on a quarter-pixel grid, so a shape that moves (bobbing,
// sliding) soon finds its sprites made; it lands at most an eighth of a pixel off.
constexpr float kSubpixelSteps = 4.0f;

float QuantizedFraction(float v) { return std::round((v - std::floor(v)) * kSubpixelSteps) / kSubpixelSteps; }

void Dedupe(std::vector<Vec2>& pts, bool closed) {
    std::vector<Vec2> out;
    out.reserve(pts.size());
    for (const Vec2& p : pts)
        if (out.empty() || (p - out.back()).LengthSquared() > 1e-4f) out.push_back(p);
    if (closed) {
        while (out.size() > 1 && (out.front() - out.back()).LengthSquared() <= 1e-4f) out.pop_back();
    }
    pts.swap(out);
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, SDL_Surface* screen) : renderer_(renderer) {
    verts_.reserve(1024);
    indices_.reserve(3072);
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        snapBias_ = 0.5f;
    if (snapBias_ != 0.0f && screen && screen->format && screen->format->format == SDL_PIXELFORMAT_ARGB8888 &&
        !SDL_MUSTLOCK(screen))
        screen_ = screen;
}

Painter::~Painter() { DropCaches(); }

void Painter::DropCaches() {
    for (auto& [key, sprite] : sprites_)
        if (sprite.tex) SDL_DestroyTexture(sprite.tex);
    sprites_.clear();
    lru_.clear();
    spritePixels_ = 0;
    copies_.clear();
    copyLru_.clear();
    copyPixels_ = 0;
}

const PainterSprite* Painter::PixelsOf(SDL_Texture* tex) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(tex, &format, &access, &w, &h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STATIC || SDL_GetTextureBlendMode(tex, &mode) != 0 || mode != SDL_BLENDMODE_BLEND ||
        w <= 0 || h <= 0 || size_t(w) * size_t(h) > kMaxSpritePixels)
        return nullptr;
    // A texture freed and another made at its address has no mark (or another painter's).
    void* mark = SDL_GetTextureUserData(tex);
    auto it = copies_.find(tex);
    if (it != copies_.end() && mark && it->second.mark == mark && it->second.pixels.Width() == w &&
        it->second.pixels.Height() == h) {
        copyLru_.splice(copyLru_.begin(), copyLru_, it->second.use);
        return &it->second.pixels;
    }
    // Read back through a scratch target: copied unblended and unmodulated, pixel for pixel.
    SDL_Texture* scratch = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!scratch) return nullptr;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(tex, &r, &g, &b);
    SDL_GetTextureAlphaMod(tex, &a);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    SDL_SetRenderTarget(renderer_, scratch);
    const bool ok = SDL_RenderCopy(renderer_, tex, nullptr, nullptr) == 0 &&
                    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(scratch);
    SDL_SetTextureBlendMode(tex, mode);
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, a);
    if (!ok) return nullptr;
    static uintptr_t serial = 0;
    if (it != copies_.end()) {
        copyPixels_ -= size_t(it->second.pixels.Width()) * size_t(it->second.pixels.Height());
        copyLru_.erase(it->second.use);
        copies_.erase(it);
    }
    const size_t n = size_t(w) * size_t(h);
    while (!copies_.empty() && copyPixels_ + n > kCopyBudget) {
        copyPixels_ -=
            size_t(copies_[copyLru_.back()].pixels.Width()) * size_t(copies_[copyLru_.back()].pixels.Height());
        copies_.erase(copyLru_.back());
        copyLru_.pop_back();
    }
    copyLru_.push_front(tex);
    TextureCopy& c = copies_[tex];
    c.pixels = PainterSprite::FromPixels(w, h, std::move(px));
    c.mark = reinterpret_cast<void*>(++serial);
    c.use = copyLru_.begin();
    copyPixels_ += n;
    SDL_SetTextureUserData(tex, c.mark);
    return &c.pixels;
}

SDL_Surface* Painter::DirectTarget() const {
    if (!screen_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    // Only while the renderer maps drawing coordinates one to one onto the surface.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    if (sx != 1.0f || sy != 1.0f || view.x != 0 || view.y != 0 || view.w != screen_->w || view.h != screen_->h)
        return nullptr;
    // Whatever SDL still holds back must land first.
    SDL_RenderFlush(renderer_);
    return screen_;
}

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

std::string Painter::Key(char kind, Vec2 pos, std::initializer_list<float> params,
                         std::initializer_list<Color> colours) const {
    std::string k(1, kind);
    auto put = [&k](const void* p, size_t n) { k.append(static_cast<const char*>(p), n); };
    const float fx = QuantizedFraction(pos.x), fy = QuantizedFraction(pos.y);
    put(&fx, sizeof fx);
    put(&fy, sizeof fy);
    for (float f : params) put(&f, sizeof f);
    // The colours come faded already: the global alpha needs no place of its own (and a mask, whose
    // colours are applied as it is put down, stays the same through a fade).
    for (const Color& c : colours) put(&c, sizeof c);
    return k;
}

std::string Painter::PointsKey(char kind, const std::vector<Vec2>& pts, std::initializer_list<float> params,
                               Color colour, RectF& box) const {
    box = {pts[0].x, pts[0].y, 0, 0};
    for (const Vec2& p : pts) {
        const float l = std::min(box.x, p.x), t = std::min(box.y, p.y);
        box = {l, t, std::max(box.Right(), p.x) - l, std::max(box.Bottom(), p.y) - t};
    }
    // The key holds every point relative to the box's corner, quantised so that the same shape
    // moved by a scroll keeps its key despite float rounding.
    std::string key = Key(kind, {box.x, box.y}, params, {colour});
    for (const Vec2& p : pts) {
        const int32_t rel[2] = {int32_t(std::lround((p.x - box.x) * 64)), int32_t(std::lround((p.y - box.y) * 64))};
        key.append(reinterpret_cast<const char*>(rel), sizeof rel);
    }
    return key;
}

int Painter::Place(const std::string& key, Vec2 anchor, RectF bounds, Placement& out) const {
    // Where the shape is drawn: its anchor moved onto the quarter-pixel grid.
    const Vec2 shift{(anchor.x - std::floor(anchor.x)) - QuantizedFraction(anchor.x),
                     (anchor.y - std::floor(anchor.y)) - QuantizedFraction(anchor.y)};
    // A shape that fits a sprite is painted whole, so the sprite still serves when the shape moves
    // (scrolling); of a bigger one only the part that can show is painted.
    const RectF whole = bounds.Translated(-shift);
    const RectF visible = whole.Intersect(CurrentClip());
    if (visible.Empty()) return 0;
    const RectF placed = size_t(whole.w + 2) * size_t(whole.h + 2) <= kMaxSpritePixels ? whole : visible;
    const int bx = int(std::floor(placed.x)), by = int(std::floor(placed.y));
    const int bw = int(std::ceil(placed.Right())) - bx, bh = int(std::ceil(placed.Bottom())) - by;
    if (bw <= 0 || bh <= 0 || size_t(bw) * size_t(bh) > kMaxSpritePixels) return -1;
    // The key also says which part of the shape the sprite holds.
    const int window[4] = {bx - int(std::floor(anchor.x)), by - int(std::floor(anchor.y)), bw, bh};
    out.x = bx;
    out.y = by;
    out.w = bw;
    out.h = bh;
    out.origin = {float(bx) + shift.x, float(by) + shift.y};
    out.key = key + std::string(reinterpret_cast<const char*>(window), sizeof window);
    return 1;
}

Painter::Sprite& Painter::Find(const Placement& p, const std::function<PainterSprite()>& make, Sprite& scratch) {
    auto it = sprites_.find(p.key);
    if (it != sprites_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second.use);
        return it->second;
    }
    if (!cacheEnabled_) {
        scratch.pixels = make();
        return scratch;
    }
    const size_t px = size_t(p.w) * size_t(p.h);
    while (!sprites_.empty() && spritePixels_ + px > kSpriteBudget) EvictSprite();
    lru_.push_front(p.key);
    Sprite& s = sprites_[p.key];
    s.pixels = make();
    s.use = lru_.begin();
    spritePixels_ += px;
    return s;
}

SDL_Texture* Painter::TextureOf(Sprite& s) {
    if (s.tex || s.pixels.IsMask()) return s.tex;
    const int w = s.pixels.Width(), h = s.pixels.Height();
    s.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!s.tex) return nullptr;
    SDL_UpdateTexture(s.tex, nullptr, s.pixels.Pixels().data(), w * 4);
    SDL_SetTextureBlendMode(s.tex, SDL_BLENDMODE_BLEND);
    return s.tex;
}

bool Painter::DrawSprite(const std::string& key, Vec2 anchor, RectF bounds,
                         const std::function<void(ShapeRaster&)>& paint) {
    // Software renderer only. Its triangles snap to whole pixels and every blended one costs a
    // temporary surface; a shape is rather painted on the CPU with exact coverage into a sprite,
    // blitted, and kept for the next time the same shape (size, colours, quarter-pixel offset)
    // is drawn: then it is one blit.
    if (snapBias_ == 0.0f) return false;
    Placement p;
    const int placed = Place(key, anchor, bounds, p);
    if (placed <= 0) return placed == 0;
    Sprite scratch;
    Sprite& s = Find(
        p,
        [&] {
            ShapeRaster raster(p.w, p.h, p.origin);
            paint(raster);
            return PainterSprite::FromPixels(p.w, p.h, raster.Pixels());
        },
        scratch);
    if (SDL_Surface* target = DirectTarget()) {
        s.pixels.Blend(target, p.x, p.y, ClipPixels(target));
    } else if (SDL_Texture* tex = TextureOf(s)) {
        const SDL_Rect dst{p.x, p.y, p.w, p.h};
        SDL_RenderCopy(renderer_, tex, nullptr, &dst);
    } else {
        return false;
    }
    if (scratch.tex) SDL_DestroyTexture(scratch.tex);
    return true;
}

bool Painter::DrawMask(const std::string& key, Vec2 anchor, RectF bounds, const std::function<void(Mask&)>& paint,
                       Color inner, Color outer, bool additive) {
    SDL_Surface* target = DirectTarget();
    if (!target) return false;
    if (Skip()) return true;
    Placement p;
    const int placed = Place(key, anchor, bounds, p);
    if (placed <= 0) return placed == 0;
    Sprite scratch;
    Sprite& s = Find(
        p,
        [&] {
            Mask m;
            m.w = p.w;
            m.h = p.h;
            m.origin = p.origin;
            m.cover.assign(size_t(p.w) * size_t(p.h), 0);
            m.shade.assign(m.cover.size(), 0);
            paint(m);
            return PainterSprite::FromMask(p.w, p.h, std::move(m.cover), std::move(m.shade));
        },
        scratch);
    s.pixels.Paint(target, p.x, p.y, ClipPixels(target), Apply(inner), Apply(outer), additive);
    return true;
}

void Painter::EvictSprite() {
    auto it = sprites_.find(lru_.back());
    spritePixels_ -= size_t(it->second.pixels.Width()) * size_t(it->second.pixels.Height());
    if (it->second.tex) SDL_DestroyTexture(it->second.tex);
    sprites_.erase(it);
    lru_.pop_back();
}

bool Painter::Skip() const {
    return renderer_ == nullptr || globalAlpha_ <= 0.0f || (!clips_.empty() && clips_.back().empty);
}

Color Painter::Apply(Color c) const {
    if (globalAlpha_ >= 1.0f) return c;
    return c.WithAlpha(uint8_t(std::lround(c.a * globalAlpha_)));
}

int Painter::AddVertex(Vec2 p, Color c, Vec2 uv) {
    SDL_Vertex v;
    v.position = {p.x, p.y};
    v.color = {c.r, c.g, c.b, c.a};
    v.tex_coord = {uv.x, uv.y};
    verts_.push_back(v);
    return int(verts_.size()) - 1;
}

void Painter::Draw(SDL_Texture* tex, size_t from, size_t to, int blendMode) {
    const auto mode = SDL_BlendMode(blendMode);
    if (from >= to) return;
    if (!tex) SDL_SetRenderDrawBlendMode(renderer_, mode);
    // Sent as a plain triangle list: SDL 2.26's software path drops pixels along some shared
    // edges of indexed geometry (visible as cracks), and the flat list costs little.
    flat_.clear();
    flat_.reserve(to - from);
    for (size_t k = from; k < to; ++k) {
        flat_.push_back(verts_[size_t(indices_[k])]);
        // The software rasteriser truncates positions to whole pixels; the bias makes that rounding.
        flat_.back().position.x += snapBias_;
        flat_.back().position.y += snapBias_;
        if (snapBias_ != 0.0f && (k - from) % 3 == 2) {
            // SDL's software path takes two consecutive triangles that make an upright one-colour
            // rectangle and fills that rectangle instead, blending forced on and rounded its own way.
            // An empty triangle between every pair keeps our triangles as they are.
            const SDL_Vertex none{{-1.0f, -1.0f}, {0, 0, 0, 0}, {0.0f, 0.0f}};
            flat_.insert(flat_.end(), {none, none, none});
        }
    }
    if (SDL_RenderGeometry(renderer_, tex, flat_.data(), int(flat_.size()), nullptr, 0) != 0 && !warned_) {
        warned_ = true;
        SDL_Log("Painter: geometry refused: %s", SDL_GetError());
    }
}

void Painter::Submit(SDL_Texture* tex) {
    size_t opaque = 0;
    if (!tex && coreCount_ > 0) {
        // An opaque core can be written without blending, which the software renderer does
        // several times faster; the fringe around it is always blended.
        opaque = coreCount_;
        for (size_t k = 0; k < coreCount_; ++k)
            if (verts_[size_t(indices_[k])].color.a != 255) {
                opaque = 0;
                break;
            }
    }
    Draw(tex, 0, opaque, SDL_BLENDMODE_NONE);
    Draw(tex, opaque, indices_.size(), SDL_BLENDMODE_BLEND);
    verts_.clear();
    indices_.clear();
    coreCount_ = 0;
}

void Painter::MarkCore() { coreCount_ = indices_.size(); }

void Painter::RingColors(const std::vector<Vec2>& a, const std::vector<Color>& ca, const std::vector<Vec2>& b,
                         const std::vector<Color>& cb) {
    const int n = int(a.size());
    if (n < 2 || int(b.size()) != n) return;
    const int base = int(verts_.size());
    for (int i = 0; i < n; ++i) AddVertex(a[i], ca[ca.size() == 1 ? 0 : i]);
    for (int i = 0; i < n; ++i) AddVertex(b[i], cb[cb.size() == 1 ? 0 : i]);
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const int a0 = base + i, a1 = base + j, b0 = base + n + i, b1 = base + n + j;
        indices_.insert(indices_.end(), {a0, b0, b1, a0, b1, a1});
    }
}

void Painter::Ring(const std::vector<Vec2>& a, Color ca, const std::vector<Vec2>& b, Color cb) {
    RingColors(a, {ca}, b, {cb});
}

void Painter::FanAA(Vec2 hub, Color hubColor, const std::vector<Vec2>& outline, const std::vector<Color>& colors) {
    // Used both with an explicit hub and, for shapes that are star-shaped around their first point,
    // with hub == outline[0] (the caller passes that point).
    const int n = int(outline.size());
    if (n < 3) return;
    double area = 0;
    for (int i = 0; i < n; ++i) area += outline[i].Cross(outline[(i + 1) % n]);
    const float sign = area >= 0 ? 1.0f : -1.0f;
    std::vector<Vec2>& inner = pathB_;
    std::vector<Vec2>& outer = pathC_;
    inner.resize(n);
    outer.resize(n);
    for (int i = 0; i < n; ++i) {
        const Vec2 p = outline[i];
        const Vec2 e0 = (p - outline[(i + n - 1) % n]).Normalized();
        const Vec2 e1 = (outline[(i + 1) % n] - p).Normalized();
        const Vec2 n0 = Vec2{e0.y, -e0.x} * sign;
        const Vec2 n1 = Vec2{e1.y, -e1.x} * sign;
        Vec2 m = (n0 + n1) * 0.5f;
        const float d2 = m.LengthSquared();
        if (d2 > 1e-6f) m = m * (1.0f / d2);
        const float len = m.Length();
        if (len > 4.0f) m = m * (4.0f / len);
        inner[i] = p - m * kFeather;
        outer[i] = p + m * kFeather;
    }
    const bool hubIsFirst = hub == outline[0];
    const int hubIndex = hubIsFirst ? -1 : AddVertex(hub, hubColor);
    const int first = int(verts_.size());
    for (int i = 0; i < n; ++i) AddVertex(inner[i], colors[colors.size() == 1 ? 0 : i]);
    if (hubIsFirst) {
        for (int i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {first, first + i, first + i + 1});
    } else {
        for (int i = 0; i < n; ++i) indices_.insert(indices_.end(), {hubIndex, first + i, first + (i + 1) % n});
    }
    MarkCore();
    std::vector<Color> outerColors(colors.size());
    for (size_t i = 0; i < colors.size(); ++i) outerColors[i] = Transparent(colors[i]);
    // Copy: RingColors appends vertices and reads the paths.
    const std::vector<Vec2> innerCopy = inner, outerCopy = outer;
    RingColors(innerCopy, colors, outerCopy, outerColors);
}

void Painter::RoundedCore(const RectF& r, float radius, int segs, const std::vector<Vec2>& path,
                          const std::function<Color(float)>& colourAt) {
    // Four corner fans around the corner centres plus a cross of three quads: every triangle
    // stays compact, so the rasteriser walks little more than the shape's own area.
    Vec2 centres[4];
    RoundedCentres(r, radius, centres);
    const int k = segs + 1;
    const int first = int(verts_.size());
    for (const Vec2& p : path) AddVertex(p, colourAt(p.y));
    const int c0 = int(verts_.size());
    for (const Vec2& c : centres) AddVertex(c, colourAt(c.y));
    auto quad = [&](int a, int b, int c, int d) { indices_.insert(indices_.end(), {a, b, c, a, c, d}); };
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < segs; ++i)
            indices_.insert(indices_.end(), {c0 + c, first + c * k + i, first + c * k + i + 1});
    quad(c0 + 0, c0 + 1, c0 + 2, c0 + 3);                       // centre
    quad(first + 0 * k + segs, first + 1 * k, c0 + 1, c0 + 0);  // top band
    quad(first + 2 * k + segs, first + 3 * k, c0 + 3, c0 + 2);  // bottom band
    quad(first + 1 * k + segs, first + 2 * k, c0 + 2, c0 + 1);  // right band
    quad(first + 3 * k + segs, first + 0 * k, c0 + 0, c0 + 3);  // left band
}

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
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(tex, &mode);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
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
    if (!(whole(r.x) && whole(r.y) && whole(r.w) && whole(r.h))) {
        FillRoundedRect(r, 0.0f, c, c);
        return;
    }
    // On the pixel grid: exact edges, no fringe (backgrounds, dimmers, cells stay crisp).
    if (Skip() || r.w <= 0 || r.h <= 0) return;
    c = Apply(c);
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect fr{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(renderer_, &fr);
}

void Painter::FillRoundedRect(RectF r, float radius, Color topIn, Color bottomIn) {
    if (Skip() || r.w <= 0 || r.h <= 0) return;
    Color top = topIn, bottom = bottomIn;
    // Slivers thinner than a pixel: fade by coverage instead of vanishing.
    const float coverage = std::min(1.0f, r.w) * std::min(1.0f, r.h);
    top = Apply(top).Faded(coverage);
    bottom = Apply(bottom).Faded(coverage);
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    auto whole = [](float v) { return v == std::floor(v); };
    if (radius == 0 && coverage >= 1 && whole(r.x) && whole(r.y) && whole(r.w) && whole(r.h)) {
        // Grid-aligned plain rect (full-screen backgrounds): one solid row per pixel row.
        const bool opaque = top.a == 255 && bottom.a == 255;
        SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const int rows = int(r.h);
        Color last{0, 0, 0, 0};
        int runStart = 0;
        for (int y = 0; y <= rows; ++y) {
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
        const Color t = Apply(topIn), b = Apply(bottomIn);
        if (DrawSprite(Key('R', {r.x, r.y}, {r.w, r.h, radius}, {t, b}), {r.x, r.y}, r.Expanded(1),
                       [&](ShapeRaster& s) { s.RoundedRect(r, radius, t, b); }))
            return;
    }
    const int segs = radius > 0 ? ArcSegments(radius + kFeather, kPi / 2) : 1;
    RoundedRectPath(Offset(r, -kFeather), radius - kFeather, segs, pathA_);
    RoundedRectPath(Offset(r, kFeather), radius > 0 ? radius + kFeather : 0.0f, segs, pathB_);
    auto colourAt = [&](float y) { return Color::Lerp(top, bottom, (y - r.y) / r.h); };
    const int n = int(pathA_.size());
    RoundedCore(Offset(r, -kFeather), radius - kFeather, segs, pathA_, colourAt);
    MarkCore();
    colorsA_.resize(n);
    for (int i = 0; i < n; ++i) colorsA_[i] = colourAt(pathA_[i].y);
    std::vector<Color> outer(n);
    for (int i = 0; i < n; ++i) outer[i] = Transparent(colourAt(pathB_[i].y));
    RingColors(pathA_, colorsA_, pathB_, outer);
    Submit();
}

void Painter::StrokeRoundedRect(RectF r, float radius, float width, Color c) {
    if (Skip() || width <= 0 || r.w < 0 || r.h < 0) return;
    c = Apply(c);
    if (DrawSprite(Key('S', {r.x, r.y}, {r.w, r.h, radius, width}, {c}), {r.x, r.y},
                   r.Expanded(std::max(width, 1.0f) * 0.5f + 1),
                   [&](ShapeRaster& s) { s.RoundedRectStroke(r, radius, width, c); }))
        return;
    float hw = width * 0.5f;
    if (width < 2 * kFeather) {  // hairline: keep a one-pixel band and fade it instead
        c = c.Faded(width / (2 * kFeather));
        hw = kFeather;
    }
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    const float offsets[4] = {-hw - kFeather, -hw + kFeather, hw - kFeather, hw + kFeather};
    const int segs = ArcSegments(radius + hw + kFeather, kPi / 2);
    std::vector<Vec2> paths[4];
    for (int k = 0; k < 4; ++k) {
        const float o = offsets[k];
        RoundedRectPath(Offset(r, o), radius > 0 || o < 0 ? radius + o : 0.0f, segs, paths[k]);
    }
    Ring(paths[1], c, paths[2], c);
    MarkCore();
    Ring(paths[0], Transparent(c), paths[1], c);
    Ring(paths[2], c, paths[3], Transparent(c));
    Submit();
}

void Painter::FillCircle(Vec2 c, float r, Color inner, Color outer) {
    if (Skip() || r <= 0) return;
    inner = Apply(inner);
    outer = Apply(outer);
    if (DrawSprite(Key('C', c, {r}, {inner, outer}), c, RectF::FromCenter(c, {2 * r + 2, 2 * r + 2}),
                   [&](ShapeRaster& s) { s.Circle(c, r, inner, outer); }))
        return;
    const float coverage = std::min(1.0f, r * 2.0f);
    inner = inner.Faded(coverage);
    outer = outer.Faded(coverage);
    const int segs = std::max(8, ArcSegments(r + kFeather, 2 * kPi));
    const float ri = std::max(0.0f, r - kFeather);
    CirclePath(c, ri, segs, pathA_);
    CirclePath(c, r + kFeather, segs, pathB_);
    // Colour at the inner edge of the fringe, so the gradient reaches `outer` right at the rim.
    const Color rim = Color::Lerp(inner, outer, r > 0 ? ri / r : 1.0f);
    const int hub = AddVertex(c, inner);
    const int first = int(verts_.size());
    for (int i = 0; i < segs; ++i) AddVertex(pathA_[i], rim);
    for (int i = 0; i < segs; ++i) indices_.insert(indices_.end(), {hub, first + i, first + (i + 1) % segs});
    MarkCore();
    Ring(pathA_, rim, pathB_, Transparent(outer));
    Submit();
}

void Painter::StrokeCircle(Vec2 c, float r, float width, Color color) {
    if (Skip() || width <= 0 || r <= 0) return;
    color = Apply(color);
    const float reach = 2 * (r + std::max(width, 1.0f) * 0.5f) + 2;
    if (DrawSprite(Key('O', c, {r, width}, {color}), c, RectF::FromCenter(c, {reach, reach}),
                   [&](ShapeRaster& s) { s.Ring(c, r, width, color); }))
        return;
    float hw = width * 0.5f;
    if (width < 2 * kFeather) {
        color = color.Faded(width / (2 * kFeather));
        hw = kFeather;
    }
    const int segs = std::max(8, ArcSegments(r + hw + kFeather, 2 * kPi));
    const float radii[4] = {r - hw - kFeather, r - hw + kFeather, r + hw - kFeather, r + hw + kFeather};
    std::vector<Vec2> paths[4];
    for (int k = 0; k < 4; ++k) CirclePath(c, radii[k], segs, paths[k]);
    Ring(paths[1], color, paths[2], color);
    MarkCore();
    Ring(paths[0], Transparent(color), paths[1], color);
    Ring(paths[2], color, paths[3], Transparent(color));
    Submit();
}

void Painter::FillPie(Vec2 c, float r, float startDeg, float fillAmount, Color color) {
    if (Skip() || r <= 0) return;
    fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillAmount <= 0.0f) return;
    if (fillAmount >= 1.0f) {
        FillCircle(c, r, color, color);
        return;
    }
    const Color col = Apply(color);
    if (DrawSprite(Key('P', c, {r, startDeg, fillAmount}, {col}), c, RectF::FromCenter(c, {2 * r + 2, 2 * r + 2}),
                   [&](ShapeRaster& s) { s.Pie(c, r, startDeg, fillAmount * 360.0f, col); }))
        return;
    const float sweep = fillAmount * 2 * kPi;
    const float a0 = (startDeg - 90.0f) * kPi / 180.0f;  // 0 degrees = up
    const int segs = std::max(2, ArcSegments(r, sweep));
    std::vector<Vec2> outline;
    outline.reserve(segs + 2);
    outline.push_back(c);
    for (int i = 0; i <= segs; ++i) {
        const float a = a0 + sweep * float(i) / float(segs);
        outline.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    FanAA(outline[0], col, outline, {col});
    Submit();
}

void Painter::SoftShadow(RectF r, float radius, float blur, Color color) {
    if (Skip() || r.w <= 0 || r.h <= 0) return;
    if (blur < 1.0f) {
        FillRoundedRect(r, radius, color, color);
        return;
    }
    color = Apply(color);
    if (DrawSprite(Key('H', {r.x, r.y}, {r.w, r.h, radius, blur}, {color}), {r.x, r.y}, r.Expanded(blur * 0.5f + 1),
                   [&](ShapeRaster& s) { s.Shadow(r, radius, blur, color); }))
        return;
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    // The falloff of a blurred edge (Gaussian, sigma ~ blur/5) sampled at a few offsets across
    // [-blur/2, +blur/2] around the edge; vertex colours interpolate linearly in between.
    const int rings = std::clamp(int(blur / 3.0f), 3, 8);
    const int segs = ArcSegments(radius + blur * 0.5f, kPi / 2);
    std::vector<std::vector<Vec2>> paths(rings + 1);
    std::vector<Color> cols(rings + 1);
    for (int k = 0; k <= rings; ++k) {
        const float t = float(k) / float(rings) - 0.5f;  // -0.5 .. 0.5
        const float o = t * blur;
        RoundedRectPath(Offset(r, o), radius + o, segs, paths[k]);
        float a = 0.5f * std::erfc(t * 2.5f * std::numbers::sqrt2_v<float>);
        if (k == 0) a = 1.0f;
        if (k == rings) a = 0.0f;
        cols[k] = color.Faded(a);
    }
    // Inner plate.
    RoundedCore(Offset(r, -blur * 0.5f), radius - blur * 0.5f, segs, paths[0], [&](float) { return cols[0]; });
    for (int k = 0; k < rings; ++k) Ring(paths[k], cols[k], paths[k + 1], cols[k + 1]);
    Submit();
}

void Painter::Polyline(const std::vector<Vec2>& input, float width, Color color, bool roundCaps) {
    if (Skip() || width <= 0 || input.empty()) return;
    std::vector<Vec2> pts = input;
    Dedupe(pts, false);
    if (pts.size() == 1) {
        if (roundCaps) FillCircle(pts[0], width * 0.5f, color, color);
        return;
    }
    color = Apply(color);
    if (snapBias_ != 0.0f) {
        RectF box;
        const std::string key = PointsKey('L', pts, {width, roundCaps ? 1.0f : 0.0f}, color, box);
        if (DrawSprite(key, {box.x, box.y}, box.Expanded(std::max(width, 1.0f) * 0.5f + 1),
                       [&](ShapeRaster& s) { s.Polyline(pts, width, color, roundCaps); }))
            return;
    }
    float hw = width * 0.5f;
    if (width < 2 * kFeather) {
        color = color.Faded(width / (2 * kFeather));
        hw = kFeather;
    }
    const int n = int(pts.size());
    const int m = n - 1;
    std::vector<Vec2> dir(m), nrm(m);
    std::vector<float> len(m);
    for (int i = 0; i < m; ++i) {
        const Vec2 d = pts[i + 1] - pts[i];
        len[i] = d.Length();
        dir[i] = d / len[i];
        nrm[i] = dir[i].Perp();
    }
    const float outerW = hw + kFeather;
    const int capSegs = roundCaps ? std::max(2, ArcSegments(outerW, kPi)) : 1;

    // Builds the left/right boundaries (same length) and the two caps at half-width w.
    struct Outline {
        std::vector<Vec2> left, right, startCap, endCap;
    };
    auto build = [&](float w, Outline& o) {
        const float capShift = roundCaps ? 0.0f : w - hw;  // butt ends: fringe straddles the end
        for (int i = 0; i < n; ++i) {
            Vec2 p = pts[i];
            if (i == 0 || i == n - 1) {
                const int s = i == 0 ? 0 : m - 1;
                p = p + dir[s] * (i == 0 ? -capShift : capShift);
                o.left.push_back(p + nrm[s] * w);
                o.right.push_back(p - nrm[s] * w);
                continue;
            }
            const Vec2 a = nrm[i - 1], b = nrm[i];
            const float cross = dir[i - 1].Cross(dir[i]);
            const float dot = dir[i - 1].Dot(dir[i]);
            const float theta = std::atan2(cross, dot);
            Vec2 bis = (a + b).Normalized();
            const float cosHalf = bis.Dot(a);
            if (std::fabs(theta) < 0.02f) {  // nearly straight
                const Vec2 mv = bis * (w / std::max(cosHalf, 0.5f));
                o.left.push_back(p + mv);
                o.right.push_back(p - mv);
                continue;
            }
            if (bis.LengthSquared() < 0.5f) bis = dir[i - 1] * -1.0f;  // full reversal
            // Inner side: the miter point, kept within reach of the shorter neighbouring segment.
            const float minLen = std::min(len[i - 1], len[i]);
            float miter = 1.0f / std::max(cosHalf, 1e-3f);
            miter = std::min(miter, std::sqrt(1.0f + (minLen / std::max(w, 1e-3f)) * (minLen / std::max(w, 1e-3f))));
            const float s = cross > 0 ? -1.0f : 1.0f;  // +1: left side is the outer side of the turn
            const Vec2 innerPt = p - bis * (s * w * miter);
            const int k = ArcSegments(outerW, theta);
            const float a0 = std::atan2(a.y * s, a.x * s);
            for (int j = 0; j <= k; ++j) {
                const float ang = a0 + theta * float(j) / float(k);
                const Vec2 outerPt = p + Vec2{std::cos(ang), std::sin(ang)} * w;
                o.left.push_back(s > 0 ? outerPt : innerPt);
                o.right.push_back(s > 0 ? innerPt : outerPt);
            }
        }
        const Vec2 p0 = o.left.front() * 0.5f + o.right.front() * 0.5f;
        const Vec2 pn = o.left.back() * 0.5f + o.right.back() * 0.5f;
        for (int j = 0; j <= capSegs; ++j) {
            const float t = kPi * float(j) / float(capSegs);
            if (roundCaps || j == 0 || j == capSegs) {
                o.startCap.push_back(p0 + (nrm[0] * -std::cos(t) - dir[0] * std::sin(t)) * w);
                o.endCap.push_back(pn + (nrm[m - 1] * std::cos(t) + dir[m - 1] * std::sin(t)) * w);
            }
        }
    };
    Outline core, outer;
    build(std::max(0.0f, hw - kFeather), core);
    build(outerW, outer);

    // Body: a quad strip between the two boundaries.
    const int L = int(core.left.size());
    const int base = int(verts_.size());
    for (int i = 0; i < L; ++i) AddVertex(core.left[i], color);
    for (int i = 0; i < L; ++i) AddVertex(core.right[i], color);
    for (int i = 0; i + 1 < L; ++i) {
        const int l0 = base + i, l1 = base + i + 1, r0 = base + L + i, r1 = base + L + i + 1;
        indices_.insert(indices_.end(), {l0, r0, r1, l0, r1, l1});
    }
    // Caps: fans from the cap's first point, so the cap meets the body along the exact edge
    // between the last boundary pair (a hub in the middle of that edge would leave a T-junction,
    // which shows as cracks once a software rasteriser snaps vertices to the pixel grid).
    if (roundCaps) {
        auto cap = [&](const std::vector<Vec2>& arc) {
            const int first = int(verts_.size());
            for (const Vec2& p : arc) AddVertex(p, color);
            for (int i = 1; i + 1 < int(arc.size()); ++i)
                indices_.insert(indices_.end(), {first, first + i, first + i + 1});
        };
        cap(core.startCap);
        cap(core.endCap);
    }
    MarkCore();
    // Fringe: ring between the core outline and the outer outline, walked as one closed loop.
    auto loop = [](const Outline& o) {
        std::vector<Vec2> v;
        v.insert(v.end(), o.startCap.begin(), o.startCap.end());
        v.insert(v.end(), o.left.begin(), o.left.end());
        v.insert(v.end(), o.endCap.begin(), o.endCap.end());
        v.insert(v.end(), o.right.rbegin(), o.right.rend());
        return v;
    };
    Ring(loop(core), color, loop(outer), Transparent(color));
    Submit();
}

void Painter::Star(Vec2 c, float rOuter, float rInner, int points, Color fill) {
    if (Skip() || points < 2 || rOuter <= 0) return;
    fill = Apply(fill);
    std::vector<Vec2> outline;
    outline.reserve(points * 2);
    for (int i = 0; i < points * 2; ++i) {
        const float a = -kPi / 2 + kPi * float(i) / float(points);
        const float rr = (i % 2 == 0) ? rOuter : rInner;
        outline.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
    }
    if (DrawSprite(Key('T', c, {rOuter, rInner, float(points)}, {fill}), c,
                   RectF::FromCenter(c, {2 * rOuter + 2, 2 * rOuter + 2}),
                   [&](ShapeRaster& s) { s.Polygon(outline, fill); }))
        return;
    FanAA(c, fill, outline, {fill});
    Submit();
}

void Painter::FillPolygon(const std::vector<Vec2>& input, Color color) {
    if (Skip() || input.size() < 3) return;
    color = Apply(color);
    std::vector<Vec2> pts = input;
    Dedupe(pts, true);
    if (pts.size() < 3) return;
    if (snapBias_ != 0.0f) {
        RectF box;
        const std::string key = PointsKey('G', pts, {}, color, box);
        if (DrawSprite(key, {box.x, box.y}, box.Expanded(1), [&](ShapeRaster& s) { s.Polygon(pts, color); })) return;
    }
    FanAA(pts[0], color, pts, {color});
    Submit();
}

void Painter::DrawTexture(SDL_Texture* tex, RectF dst, Color tint, float angleDeg, const RectF* src) {
    if (Skip() || !tex || dst.w <= 0 || dst.h <= 0) return;
    tint = Apply(tint);
    if (angleDeg == 0.0f && !src && screen_) {
        if (SDL_Surface* target = DirectTarget()) {
            // The software renderer places an unscaled copy at the rect's corner, truncated.
            const int x = int(dst.x), y = int(dst.y), w = int(dst.w), h = int(dst.h);
            int tw = 0, th = 0;
            if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) == 0 && tw == w && th == h) {
                if (const PainterSprite* px = PixelsOf(tex)) {
                    px->Blend(target, x, y, ClipPixels(target), tint);
                    return;
                }
            }
        }
    }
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
    if (fillAmount >= 1.0f) {
        DrawTexture(tex, dst, tint);
        return;
    }
    tint = Apply(tint);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    // SDL refuses the whole call if any coordinate strays outside 0..1 by rounding.
    auto uv = [&](Vec2 p) {
        return Vec2{std::clamp((p.x - dst.x) / dst.w, 0.0f, 1.0f), std::clamp((p.y - dst.y) / dst.h, 0.0f, 1.0f)};
    };
    const auto method = FillMethod(fillMethod);
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        RectF part = dst;
        if (method == FillMethod::Horizontal) {
            part.w = dst.w * fillAmount;
        } else {
            part.h = dst.h * fillAmount;
            part.y = dst.Bottom() - part.h;
        }
        const Vec2 q[4] = {
            {part.x, part.y}, {part.Right(), part.y}, {part.Right(), part.Bottom()}, {part.x, part.Bottom()}};
        const int base = int(verts_.size());
        for (const Vec2& p : q) AddVertex(p, tint, uv(p));
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        Submit(tex);
        return;
    }
    // Radial: a fan from the pivot to the rect's border.
    Vec2 pivot = dst.Center();
    float startDeg = -90.0f, sweepDeg = 360.0f;  // screen angles, y down, clockwise positive
    if (method == FillMethod::Radial90) {
        pivot = {dst.x, dst.Bottom()};
        sweepDeg = 90.0f;
    } else if (method == FillMethod::Radial180) {
        pivot = {dst.Center().x, dst.Bottom()};
        startDeg = 180.0f;
        sweepDeg = 180.0f;
    }
    const float a0 = startDeg * kPi / 180.0f;
    const float sweep = sweepDeg * fillAmount * kPi / 180.0f;
    std::vector<float> angles{a0, a0 + sweep};
    const Vec2 corners[4] = {{dst.x, dst.y}, {dst.Right(), dst.y}, {dst.Right(), dst.Bottom()}, {dst.x, dst.Bottom()}};
    for (const Vec2& k : corners) {
        const Vec2 d = k - pivot;
        if (d.LengthSquared() < 1e-6f) continue;
        float a = std::atan2(d.y, d.x);
        while (a < a0) a += 2 * kPi;
        while (a >= a0 + 2 * kPi) a -= 2 * kPi;
        if (a > a0 && a < a0 + sweep) angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    auto border = [&](float a) {
        const Vec2 d{std::cos(a), std::sin(a)};
        float t = 1e9f;
        if (d.x > 1e-6f) t = std::min(t, (dst.Right() - pivot.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, (dst.x - pivot.x) / d.x);
        if (d.y > 1e-6f) t = std::min(t, (dst.Bottom() - pivot.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, (dst.y - pivot.y) / d.y);
        return pivot + d * std::max(0.0f, t);
    };
    const int hub = AddVertex(pivot, tint, uv(pivot));
    const int first = int(verts_.size());
    for (float a : angles) {
        const Vec2 p = border(a);
        AddVertex(p, tint, uv(p));
    }
    for (int i = 0; i + 1 < int(angles.size()); ++i) indices_.insert(indices_.end(), {hub, first + i, first + i + 1});
    Submit(tex);
}

void Painter::DrawTriangles(const SDL_Vertex* vertices, int count, SDL_Texture* tex, bool additive) {
    if (Skip() || !vertices || count < 3) return;
    Submit();  // nothing of ours may be pending
    for (int i = 0; i + 2 < count; i += 3)
        for (int k = 0; k < 3; ++k) {
            SDL_Vertex v = vertices[i + k];
            if (globalAlpha_ < 1.0f) v.color.a = uint8_t(std::lround(v.color.a * globalAlpha_));
            verts_.push_back(v);
            indices_.push_back(int(verts_.size()) - 1);
        }
    const SDL_BlendMode mode = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_BlendMode previous = SDL_BLENDMODE_BLEND;
    if (tex) {
        SDL_GetTextureBlendMode(tex, &previous);
        SDL_SetTextureBlendMode(tex, mode);
    }
    Draw(tex, 0, indices_.size(), mode);
    if (tex) SDL_SetTextureBlendMode(tex, previous);
    if (additive && !tex) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    verts_.clear();
    indices_.clear();
    coreCount_ = 0;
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
    const int x1 = int(std::ceil(c.rect.Right())), y1 = int(std::ceil(c.rect.Bottom()));
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &r);
}

RectF Painter::CurrentClip() const {
    if (!clips_.empty()) return clips_.back().rect;
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {0, 0, float(w), float(h)};
}

void Painter::PushClip(RectF r) {
    const RectF c = clips_.empty() ? r : clips_.back().rect.Intersect(r);
    clips_.push_back({c, c.w <= 0 || c.h <= 0});
    ApplyClip();
}

void Painter::PopClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    ApplyClip();
}

void Painter::BeginLayer(SDL_Texture* target, int w, int h) {
    savedClips_ = std::move(clips_);
    clips_.clear();
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    PushClip({0, 0, float(w), float(h)});
}

void Painter::EndLayer() {
    SDL_SetRenderTarget(renderer_, nullptr);
    clips_ = std::move(savedClips_);
    savedClips_.clear();
    ApplyClip();
}

void Painter::SetGlobalAlpha(float a) { globalAlpha_ = std::clamp(a, 0.0f, 1.0f); }

}  // namespace qb
