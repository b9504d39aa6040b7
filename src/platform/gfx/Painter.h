#pragma once
// Immediate-mode vector drawing over an SDL_Renderer. Pixel coordinates, y down.
// The common shapes are painted on the CPU with exact coverage into sprites that are cached and
// blitted as textures uploaded once (see ShapeRaster and ShapeSpriteCache), on a GPU renderer as on
// the software one; shapes too large for a sprite and image fills are triangulated and sent with
// SDL_RenderGeometry, their edges given a one-pixel alpha fringe (see ShapeMesh). Given the memory surface a headless software
// renderer draws into, the Painter writes sprites and masks (and clears) straight into it while
// the screen is the target: SDL's own blits of the same pixels cost several times as much.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/PainterSprite.h"
#include "platform/gfx/ShapeSpriteCache.h"
#include "platform/gfx/TextureCopies.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace qb {

class KeptPictures;
class ShapeMesh;
class ShapeRaster;

class Painter {
public:
    // `screen`: the ARGB8888 surface a software renderer was made for (headless), if any;
    // `window`: the window a software renderer draws into, whose pixels are then written the same
    // way (its surface is looked up again when the window is resized).
    explicit Painter(SDL_Renderer* renderer, SDL_Surface* screen = nullptr, SDL_Window* window = nullptr);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }

    // Whole output, ignoring clips and global alpha.
    void Clear(Color c);
    void FillRect(RectF r, Color c);
    void FillRoundedRect(RectF r, float radius, Color c) { FillRoundedRect(r, radius, c, c); }
    // Vertical gradient from top to bottom.
    void FillRoundedRect(RectF r, float radius, Color top, Color bottom);
    // Outline centred on the rect's edge.
    void StrokeRoundedRect(RectF r, float radius, float width, Color c);
    // Radial gradient: inner at the centre, outer at the rim.
    void FillCircle(Vec2 c, float r, Color inner, Color outer);
    void FillCircle(Vec2 c, float r, Color color) { FillCircle(c, r, color, color); }
    // Ring centred on radius r.
    void StrokeCircle(Vec2 c, float r, float width, Color color);
    // A filled sector: starts at startDeg (0 = 12 o'clock, clockwise positive) and sweeps clockwise
    // by fillAmount * 360 degrees (fillAmount clamped to 0..1).
    void FillPie(Vec2 c, float r, float startDeg, float fillAmount, Color color);
    // A blurred rounded rectangle (draw it before the card it belongs to, usually offset down).
    // The edge fades over `blur` pixels centred on the rect's edge.
    void SoftShadow(RectF r, float radius, float blur, Color color);
    // Thick line with round joins; round or butt caps.
    void Polyline(const std::vector<Vec2>& pts, float width, Color color, bool roundCaps = true);
    void Line(Vec2 a, Vec2 b, float width, Color color, bool roundCaps = true) {
        Polyline({a, b}, width, color, roundCaps);
    }
    // A star with `points` tips, the first tip pointing up.
    void Star(Vec2 c, float rOuter, float rInner, int points, Color fill);
    // Any simple polygon on the software renderer; on a GPU renderer convex or star-shaped around
    // its first point (triangulated as a fan).
    void FillPolygon(const std::vector<Vec2>& pts, Color color);

    // Texture drawn into dst, modulated by tint (colour and alpha), rotated around dst's centre.
    // Straight into the headless screen (same pixels) when it is a static, blended ARGB texture
    // drawn at its own size, unturned: its pixels are read back once and kept, the texture marked
    // with its own user data to know it again.
    void DrawTexture(SDL_Texture* tex, RectF dst, Color tint, float angleDeg = 0.0f, const RectF* src = nullptr);
    // The headless screen and the current clip in its pixels, for code that blends its own pixels
    // straight into it (a turned picture); false when drawing must go through the renderer now.
    bool DirectPixels(SDL_Surface*& target, PixelRect& clip) const;
    // Part of an image revealed by fillAmount (0..1); fillMethod is a FillMethod value.
    void DrawTextureFill(SDL_Texture* tex, RectF dst, Color tint, int fillMethod, float fillAmount);

    // Raw triangles (a list, 3 vertices each) sent the way every shape here is: global alpha
    // applied and, on the software renderer, the pixel-centre bias and the guard against SDL
    // refilling triangle pairs as blended rects. Additive blending for glows and particles.
    void DrawTriangles(const SDL_Vertex* vertices, int count, SDL_Texture* tex = nullptr, bool additive = false);

    // Copies an opaque texture the size of dst (a cached layer) to dst, pixel for pixel.
    void CopyOpaque(SDL_Texture* tex, const SDL_Rect& dst);

    // A shape for DrawMask: per pixel a cover (0 clear .. 255 solid) and a shade (0 inner colour ..
    // 255 outer colour), w x h, the top-left pixel's corner at `origin` in output coordinates.
    struct Mask {
        int w = 0, h = 0;
        Vec2 origin;
        std::vector<uint8_t> cover, shade;
        // Centre of pixel (x, y) in output coordinates.
        Vec2 PixelCentre(int x, int y) const { return {origin.x + float(x) + 0.5f, origin.y + float(y) + 0.5f}; }
    };
    // Whether DrawMask can draw now: the headless screen is the target.
    bool CanDrawMasks() const { return DirectTarget() != nullptr; }
    // Draws a shape whose pixels take their colour from inner to outer by the shade and their alpha
    // from that colour times the cover, blended or added (light). `paint` fills the mask for the
    // shape with its anchor at `anchor` (within `bounds`); masks are cached under `key` (which must
    // say everything about the shape but where it is) and the anchor's quarter-pixel offset, like
    // the sprites. False, drawing nothing, when CanDrawMasks() is false or the shape is too large.
    bool DrawMask(const std::string& key, Vec2 anchor, RectF bounds, const std::function<void(Mask&)>& paint,
                  Color inner, Color outer, bool additive = false);

    // Clip rects nest: each push intersects with the current one.
    void PushClip(RectF r);
    void PopClip();
    RectF CurrentClip() const;  // the whole output when nothing is pushed
    // Multiplies the alpha of everything drawn afterwards (fade groups). Clamped to 0..1.
    // Draws into `target` (a render-target texture of w x h pixels) until EndLayer: the clip stack
    // starts over with the whole texture.
    void BeginLayer(SDL_Texture* target, int w, int h);
    void EndLayer();
    // The software renderer (headless or a window without a GPU).
    bool Software() const { return snapBias_ != 0.0f; }
    void SetGlobalAlpha(float a);
    float GlobalAlpha() const { return globalAlpha_; }

    // Rounded rects, outlines, shadows, circles, rings, pies, stars, polylines and
    // polygons are painted with exact coverage into sprites, placed on a quarter-pixel grid;
    // drawn again with the same size, colours and quarter-pixel offset they are blitted from the
    // cache. Off: sprites are made and dropped each time (same pixels). Destroy the Painter, or
    // call DropCaches(), before its renderer.
    void SetShapeCache(bool on) { sprites_.SetEnabled(on); }
    // Shape sprites kept across starts (nullptr: none).
    void SetKept(KeptPictures* kept) { sprites_.SetKept(kept); }
    // The pixels `tex` was just made of, kept beside it so that drawing it straight into the
    // screen reads nothing back. Dropped when this painter never writes pixels itself.
    void AdoptTexturePixels(SDL_Texture* tex, PainterSprite pixels) {
        if (screen_ || window_) copies_.Adopt(tex, std::move(pixels));
    }
    bool WritesPixels() const { return screen_ || window_; }
    void DropCaches();
    std::size_t CachedShapes() const { return sprites_.size(); }

private:
    bool DrawSprite(const std::string& key, Vec2 anchor, RectF bounds, const std::function<void(ShapeRaster&)>& paint);
    // The surface to write into directly now, or nullptr (another target, or not headless).
    SDL_Surface* DirectTarget() const;
    // The headless surface or the software window's, when its pixels can be written directly.
    SDL_Surface* Screen() const;
    PixelRect ClipPixels(const SDL_Surface* target) const;

    struct Clip {
        RectF rect;
        bool empty;
    };

    bool Skip() const;
    Color Apply(Color c) const;  // global alpha
    void ApplyClip();

    SDL_Renderer* renderer_;
    SDL_Surface* screen_ = nullptr;
    SDL_Window* window_ = nullptr;
    float snapBias_ = 0.0f;
    float globalAlpha_ = 1.0f;
    std::vector<Clip> clips_;
    std::vector<Clip> savedClips_;  // the screen's clips while a layer is drawn
    std::unique_ptr<ShapeMesh> mesh_;
    ShapeSpriteCache sprites_;
    TextureCopies copies_;
};

}  // namespace qb
