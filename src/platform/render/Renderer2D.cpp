/*
 * Draws the loaded scenes back to front and computes hashes that tell whether a frame would look
 * different. Each active root becomes a layer with its own mapping from units to pixels.
 * DrawObject then chooses between a stretched picture of the subtree (DrawTransition), a cached
 * texture of its still beginning (DrawLayer) and a plain recursive Walk. Both shortcuts return
 * false before they have put anything on the screen, so the next choice can take over. Opacity
 * travels down in the context's alpha, which Walk restores before it returns.
 */
#include "platform/render/Renderer2D.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Display.h"
#include "platform/gfx/KeptPictures.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/TextRenderer.h"
#include "platform/gfx/TextureCache.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Graphic.h"
#include "platform/render/LayerCache.h"
#include "platform/render/TransitionLayer.h"
#include "platform/ui/Image.h"

namespace qb {

Renderer2D::Renderer2D(Display& display, SceneManager& scenes, const std::string& assetsDir,
                       const std::filesystem::path& keptPictures)
    : display_(display),
      scenes_(scenes),
      painter_(std::make_unique<Painter>(display.Renderer(), display.Surface(), display.Window())),
      text_(std::make_unique<TextRenderer>(display.Renderer(), assetsDir + "/fonts")),
      textures_(std::make_unique<TextureCache>(display.Renderer(), assetsDir)) {
    // An empty path leaves kept_ null; FrameDone and the destructor then have nothing to do.
    if (!keptPictures.empty()) {
        kept_ = std::make_unique<KeptPictures>(keptPictures);
        painter_->SetKept(kept_.get());
        text_->SetKept(kept_.get());
    }
    // Text drawn straight into the screen needs its pixels: kept as each line is made.
    if (painter_->WritesPixels())
        text_->SetPixelsSink([p = painter_.get()](SDL_Texture* tex, PainterSprite pixels) {
            p->AdoptTexturePixels(tex, std::move(pixels));
        });
}

void Renderer2D::FrameDone(double now) {
    if (kept_) kept_->FrameDone(now);
}

Renderer2D::~Renderer2D() {
    // The sprites kept for later are still in the painter's cache now.
    if (kept_) kept_->Settle(true);
}

int Renderer2D::Width() const { return display_.Width(); }
int Renderer2D::Height() const { return display_.Height(); }

Vec2 Renderer2D::CanvasSize() const { return Canvas::SizeFor(Width(), Height()); }

Vec2 Renderer2D::ScreenToCanvas(Vec2 p) const { return Canvas::ScreenToCanvas(p, Width(), Height()); }

Vec2 Renderer2D::CanvasToScreen(Vec2 c) const { return Canvas::CanvasToScreen(c, Width(), Height()); }

// Lists the live roots in draw order: world roots first, then screen canvases, each group by
// sortingOrder and then by hierarchy order. It also writes to the scene, because screen canvas
// roots are resized to the window here; code that reads their transforms should run after it.
std::vector<Renderer2D::Layer> Renderer2D::ComputeLayers(const SceneManager& scenes, int w, int h) {
    float s = Canvas::ScaleFor(w, h);
    Vec2 canvasSize = Canvas::SizeFor(w, h);
    // Puts the canvas origin at the centre of the window and flips y, which points up on a canvas
    // and down in pixels.
    Affine screen{s, 0, 0, -s, w / 2.f, h / 2.f};
    Camera* cam = Camera::main.get();
    // Without an active camera, world objects use the same mapping as screen canvases.
    Affine world = cam && cam->isActiveAndEnabled() ? cam->WorldToScreen(w, h) : screen;
    float worldPpu = cam && cam->isActiveAndEnabled() ? h / (2 * cam->orthographicSize) : s;

    std::vector<std::pair<long, Layer>> keyed;
    long order = 0;
    scenes.ForEachLoaded([&](Scene& scene) {
        for (auto& r : scene.roots()) {
            GameObject* root = r.get();
            if (!root->activeInHierarchy() || root->IsDestroying()) {
                ++order;
                continue;
            }
            Canvas* canvas = root->GetComponent<Canvas>();
            long key;
            if (canvas && canvas->renderMode == Canvas::Mode::ScreenSpace) {
                // Keep the canvas root the size of the screen in reference units.
                root->transform.isRect = true;
                root->transform.anchoredPosition = {0, 0};
                root->transform.localPosition = {0, 0, 0};
                root->transform.sizeDelta = canvasSize;
                key = (static_cast<long>(canvas->sortingOrder) + 100000) * 100000 + order;
                keyed.push_back({key, {root, canvas, screen, s}});
            } else {
                int so = canvas ? canvas->sortingOrder : 0;
                // The fourth root with sortingOrder 2 gets (2 + 1000) * 100000 + 3 = 100200003.
                // One step of sortingOrder outweighs the root's position as long as there are
                // fewer than 100000 roots.
                key = (static_cast<long>(so) + 1000) * 100000 + order;  // world before screen canvases
                keyed.push_back({key, {root, canvas, world, worldPpu}});
            }
            ++order;
        }
    });
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Layer> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(k.second);
    return out;
}

namespace {
bool Drawn(const GameObject& obj) { return obj.activeInHierarchy() && !obj.IsDestroying(); }

// Walks the graphics in draw order, noting what each looks like this frame, and finds the first
// one whose pixels may change by themselves (particles) or that changed lately (a pulsing glow, a
// label being typed): a cached layer holds what comes before it, and `h` hashes just that part.
// Every graphic is noted, also those after the stop, so that each settles in its own time. A fade
// group whose alpha changed lately ends the layer at the first graphic under it (`fading`), so a
// fading word does not redraw the still content around it.
void ScanLayer(const GameObject& obj, const Affine& rootInverse, LayerCache::Seen& seen, std::uint64_t frame,
               std::uint64_t& h, const Graphic*& stop, bool fading = false) {
    // Visibility is hashed before the early return, so hiding or showing an object changes the
    // hash although a hidden one adds nothing else.
    if (!stop) HashValue(h, Drawn(obj));
    if (!Drawn(obj)) return;
    // Relative to the cached root, so moving the whole object does not mark each graphic in it as
    // changed. DrawLayer hashes the root's own matrix separately.
    const Affine m = rootInverse * obj.transform.WorldMatrix();
    for (auto& c : obj.components())  // the object's fade group covers its own graphics too
        if (auto* g = GameObject::As<CanvasGroup>(c.get()); g && g->enabled()) {
            std::uint64_t gh = 1469598103934665603ull;
            HashValue(gh, g->alpha);
            auto& entry = seen[g];
            if (entry.hash != gh) entry = {gh, frame};
            // `fading` is passed by value, so it covers this object and its descendants but not
            // its siblings.
            if (frame - entry.changed < LayerCache::kSettleFrames)
                fading = true;
            else if (!stop)
                HashValue(h, g->alpha);
        }
    for (auto& c : obj.components()) {
        auto* gr = GameObject::As<Graphic>(c.get());
        if (!gr || !gr->enabled()) continue;
        std::uint64_t gh = 1469598103934665603ull;
        HashValue(gh, m);
        // A rect can change size while its matrix stays the same, so the size is hashed as well.
        if (obj.transform.isRect) HashValue(gh, obj.transform.size());
        gr->HashState(gh);
        auto& entry = seen[gr];
        // A graphic seen for the first time counts as changed now. First seen in frame 100, it
        // stays out of the layer through frame 111 and may join in frame 112, when the difference
        // reaches kSettleFrames.
        if (entry.hash != gh) entry = {gh, frame};
        if (stop) continue;
        if (fading || !gr->StaticContent() || frame - entry.changed < LayerCache::kSettleFrames)
            stop = gr;
        else
            HashValue(h, gh);
    }
    if (!stop) {
        // Clipping and the number of children belong to no graphic's own hash, so they are added
        // here.
        if (obj.GetComponent<RectMask>()) HashValue(h, 1);
        HashValue(h, obj.children().size());
    }
    for (auto& ch : obj.children()) ScanLayer(*ch, rootInverse, seen, frame, h, stop, fading);
}
}  // namespace

namespace {
// Folds a subtree into one of two hashes. A component with an ambient rate moves its object and
// everything below it from `main` to `ambient`, because the rate is handed down and can only grow
// on the way. The highest rate met is kept in the look, so a caller can tell ambient movement from
// other changes.
void LookOf(const GameObject& obj, Renderer2D::Look& look, float rate, std::uint64_t serial) {
    if (!Drawn(obj)) return;
    for (auto& c : obj.components())
        if (c->enabled()) rate = std::max(rate, c->AmbientRate());
    std::uint64_t& h = rate > 0 ? look.ambient : look.main;
    if (rate > 0) look.ambientRate = std::max(look.ambientRate, rate);
    // The address tells apart objects that look alike, and makes the hash meaningful only within
    // one run.
    HashValue(h, reinterpret_cast<std::uintptr_t>(&obj));
    HashValue(h, obj.transform.WorldMatrix());
    if (obj.transform.isRect) HashValue(h, obj.transform.size());
    for (auto& c : obj.components()) {
        if (!c->enabled() || c->IsDestroying()) continue;
        if (auto* g = GameObject::As<const CanvasGroup>(c.get())) {
            HashValue(h, g->alpha);
        } else if (auto* gr = GameObject::As<const Graphic>(c.get())) {
            HashValue(h, reinterpret_cast<std::uintptr_t>(gr));
            gr->HashState(h);
            // The serial is new for each look, so a graphic that animates by itself changes the
            // hash even when its state is the same.
            if (gr->AnimatesByItself()) HashValue(h, serial);
        } else if (GameObject::As<const RectMask>(c.get())) {
            HashValue(h, 1);
        }
    }
    HashValue(h, obj.children().size());
    for (auto& ch : obj.children()) LookOf(*ch, look, rate, serial);
}
}  // namespace

// Hashes what Render would draw without drawing it: the window size, the background, each layer's
// mapping and the objects under it. Two equal results mean the frame has the same look.
Renderer2D::Look Renderer2D::LookOfFrame() {
    Look look;
    look.main = look.ambient = 1469598103934665603ull;
    ++lookSerial_;
    const int w = Width(), h = Height();
    HashValue(look.main, w);
    HashValue(look.main, h);
    Camera* cam = Camera::main.get();
    HashValue(look.main, cam && cam->isActiveAndEnabled() ? cam->backgroundColor : clearColor);
    const std::vector<Layer> layers = ComputeLayers(scenes_, w, h);
    // Opened after ComputeLayers, which writes to canvas transforms; the walk below only reads
    // them.
    Transform::ReadOnlyScope still;
    for (const Layer& layer : layers) {
        HashValue(look.main, layer.toScreen);
        HashValue(look.main, layer.pixelsPerUnit);
        LookOf(*layer.root, look, 0, lookSerial_);
    }
    return look;
}

// Draws the object from a cached texture of its still beginning and then walks the rest on top.
// Returns false when the object does not qualify or no texture could be made, and the caller then
// draws it the usual way. Returns true when it has been dealt with, which includes covering no
// pixels at all.
bool Renderer2D::DrawLayer(GameObject& obj, LayerCache& cache, DrawContext& ctx) {
    // The texture is copied without blending, so a fade inherited from above or set on the object
    // itself would be lost.
    if (ctx.alpha < 1 || obj.GetComponent<RectMask>() || !obj.transform.isRect) return false;
    for (auto& c : obj.components()) {
        if (auto* g = GameObject::As<Graphic>(c.get()); g && g->enabled()) return false;  // children only
        if (auto* g = GameObject::As<CanvasGroup>(c.get()); g && g->enabled() && g->alpha < 1) return false;
    }
    // The layer must start with an opaque plain rectangle over the whole object.
    const auto* bg = obj.children().empty() ? nullptr : obj.children()[0]->GetComponent<Image>();
    if (!bg || !bg->enabled() || !Drawn(*bg->gameObject()) || bg->color.a != 255 || !bg->sprite.empty() ||
        bg->shape != Image::Shape::Rect || bg->type != Image::Type::Simple ||
        (bg->gradientBottom && bg->gradientBottom->a != 255))
        return false;
    const Rect area = obj.transform.WorldRect();
    const Rect bgArea = bg->gameObject()->transform.WorldRect();
    if (bgArea.x > area.x + 0.5f || bgArea.y > area.y + 0.5f || bgArea.Max().x < area.Max().x - 0.5f ||
        bgArea.Max().y < area.Max().y - 0.5f)
        return false;

    const RectF px = ctx.ScreenRect(area);
    // Floor and ceil widen the area to whole pixels: edges at 10.4 and 20.2 give x0 = 10 and w =
    // 21 - 10 = 11.
    const int x0 = int(std::floor(px.x)), y0 = int(std::floor(px.y));
    const int w = int(std::ceil(px.Right())) - x0, h = int(std::ceil(px.Bottom())) - y0;
    if (w <= 0 || h <= 0) return true;
    Affine layerToScreen = ctx.toScreen;
    // Moves the area's top-left pixel to the texture's origin. When the view scrolls by whole
    // pixels, x0 shifts by the same amount and this mapping stays equal, apart from float
    // rounding, so the texture is reused and merely copied to another place.
    layerToScreen.tx -= x0;
    layerToScreen.ty -= y0;

    std::uint64_t hash = 1469598103934665603ull;
    HashValue(hash, w);
    HashValue(hash, h);
    HashValue(hash, layerToScreen);
    HashValue(hash, obj.transform.WorldMatrix());
    const std::uint64_t frame = ++cache.frame_;
    const Graphic* stop = nullptr;
    {
        Transform::ReadOnlyScope still;
        ScanLayer(obj, obj.transform.WorldMatrix().Inverse(), cache.seen_, frame, hash, stop);
    }
    // The stop decides how much the texture holds, so a different stop has to redraw it.
    HashValue(hash, reinterpret_cast<std::uintptr_t>(stop));
    cache.endedAt = stop ? stop->gameObject()->name : std::string();
    // Forgetting has a price: from the next frame each graphic counts as new and stays out of the
    // layer until it has settled again.
    if (cache.seen_.size() > 4096) cache.seen_.clear();  // objects come and go; forget the old ones

    SDL_Renderer* r = display_.Renderer();
    if (!cache.texture_ || cache.w_ != w || cache.h_ != h) {
        cache.Drop();
        cache.texture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!cache.texture_) return false;
        SDL_SetTextureBlendMode(cache.texture_, SDL_BLENDMODE_NONE);
        cache.w_ = w;
        cache.h_ = h;
    }
    // Drop sets hash_ to 0, so a texture that was just created is painted here before it is
    // copied.
    if (hash != cache.hash_) {
        painter_->BeginLayer(cache.texture_, w, h);
        DrawContext layer{ctx.painter, ctx.text, ctx.textures, layerToScreen, ctx.pixelsPerUnit, 1};
        bool reached = false;
        Walk(obj, layer, stop, Part::Before, reached);
        painter_->EndLayer();
        cache.hash_ = hash;
        ++cache.redraws;
    } else {
        ++cache.reuses;
    }
    const SDL_Rect dst{x0, y0, w, h};
    painter_->CopyOpaque(cache.texture_, dst);
    // Without a stop the texture already holds the whole subtree.
    if (stop) {
        bool reached = false;
        Walk(obj, ctx, stop, Part::After, reached);
    }
    return true;
}

// Draws an object that is being scaled or faded from one picture of it at rest, so that an
// animation frame only stretches and fades a texture. Returns false for an object at rest, rotated
// or with a scale that is not positive, and when no picture could be made. The object's scale and
// its group's alpha are altered while the picture is prepared, so no path may return before they
// are put back.
bool Renderer2D::DrawTransition(GameObject& obj, TransitionLayer& layer, DrawContext& ctx) {
    Transform& t = obj.transform;
    CanvasGroup* group = nullptr;
    for (auto& c : obj.components())
        if (auto* g = GameObject::As<CanvasGroup>(c.get()); g && g->enabled()) group = g;
    const float alpha = group ? group->alpha : 1.0f;
    const Vec3 scale = t.localScale;
    const bool scaled = scale.x != 1.0f || scale.y != 1.0f;
    if ((!scaled && alpha >= 1.0f) || !t.isRect || t.localRotation != 0.0f || scale.x <= 0.0f || scale.y <= 0.0f)
        return false;  // at rest, or turned: drawn as usual
    if (ctx.alpha * alpha <= 0.001f) return true;

    // The object at rest: its own scale and fade undone while it is looked at and painted.
    t.localScale = Vec3::One();
    if (group) group->alpha = 1.0f;
    const Rect area = t.WorldRect();
    const Vec3 pivotWorld = t.position();
    // Cut to the window, so the textures never exceed its size and hold just what shows at full
    // scale.
    const RectF px = ctx.ScreenRect(area).Intersect({0, 0, float(Width()), float(Height())});
    const int x0 = int(std::floor(px.x)), y0 = int(std::floor(px.y));
    const int w = int(std::ceil(px.Right())) - x0, h = int(std::ceil(px.Bottom())) - y0;
    // An object that lies outside the window at rest gets no picture and is drawn as usual, since
    // at its present scale it may reach into view.
    bool ok = w > 0 && h > 0;
    if (ok) {
        Affine toLayer = ctx.toScreen;
        toLayer.tx -= x0;
        toLayer.ty -= y0;
        Look look;
        look.main = look.ambient = 1469598103934665603ull;
        HashValue(look.main, w);
        HashValue(look.main, h);
        HashValue(look.main, toLayer);
        {
            Transform::ReadOnlyScope still;
            LookOf(obj, look, 0, ++transitionSerial_);
        }
        SDL_Renderer* r = display_.Renderer();
        if (!layer.target_ || layer.w_ != w || layer.h_ != h) {
            layer.Drop();
            layer.target_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            layer.picture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
            if (layer.picture_) {
                SDL_SetTextureBlendMode(layer.picture_, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(layer.picture_, SDL_ScaleModeLinear);
            }
            layer.w_ = w;
            layer.h_ = h;
        }
        ok = layer.target_ && layer.picture_;
        // Ambient changes have to repaint the picture too, so both hashes go into one.
        const std::uint64_t hash = look.main ^ (look.ambient * 31);
        if (ok && hash != layer.hash_) {
            painter_->BeginLayer(layer.target_, w, h);
            DrawContext inner{ctx.painter, ctx.text, ctx.textures, toLayer, ctx.pixelsPerUnit, 1};
            bool reached = false;
            Walk(obj, inner, nullptr, Part::All, reached);
            // Blending into a clear texture leaves colours multiplied by their alpha: straightened
            // here, the picture blends onto the screen as its parts would.
            std::vector<uint32_t> pixels(size_t(w) * size_t(h));
            // SDL reads from the current render target, so this has to come before EndLayer.
            ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
            painter_->EndLayer();
            // Only the part that shows is drawn later (a window's card, not the clear screen round it).
            int cx0 = w, cy0 = h, cx1 = 0, cy1 = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    uint32_t& p = pixels[size_t(y) * size_t(w) + size_t(x)];
                    const uint32_t a = p >> 24;
                    // Fully clear pixels are skipped: they would divide by zero below and must not
                    // widen the shown area.
                    if (a == 0) {
                        p = 0;
                        continue;
                    }
                    cx0 = std::min(cx0, x);
                    cy0 = std::min(cy0, y);
                    cx1 = std::max(cx1, x + 1);
                    cy1 = std::max(cy1, y + 1);
                    if (a < 255) {
                        // A channel stored as 64 at alpha 128 becomes (64 * 255 + 64) / 128 = 128.
                        // Adding a / 2 rounds to nearest, and the min keeps rounding errors from
                        // spilling into the next channel.
                        auto straight = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
                        p = a << 24 | straight((p >> 16) & 255) << 16 | straight((p >> 8) & 255) << 8 |
                            straight(p & 255);
                    }
                }
            // The bounds start inverted, so a picture with no visible pixel leaves cx1 at 0 and
            // gives an empty rectangle.
            layer.shown_ = cx1 > cx0 ? RectF{float(cx0), float(cy0), float(cx1 - cx0), float(cy1 - cy0)} : RectF{};
            ok = ok && SDL_UpdateTexture(layer.picture_, nullptr, pixels.data(), w * 4) == 0;
            // After a failed read or upload the hash is 0, so the next frame paints again instead
            // of reusing the picture.
            layer.hash_ = ok ? hash : 0;
            ++layer.redraws;
        } else if (ok) {
            ++layer.reuses;
        }
    }
    // Put back before the return below, so a failure here still leaves the object as it was for
    // the usual drawing.
    t.localScale = scale;
    if (group) group->alpha = alpha;
    if (!ok) return false;

    const RectF src = layer.shown_;
    if (src.w <= 0 || src.h <= 0) return true;  // nothing in it shows
    // Scaled about the pivot, as the object itself is.
    const Vec2 pivot = ctx.toScreen.Apply(Vec2{pivotWorld.x, pivotWorld.y});
    // With the pivot at x = 540 and scale 1.5, a left edge at 140 moves to 540 + (140 - 540) * 1.5
    // = -60, and a width of 800 becomes 1200.
    const RectF dst{pivot.x + (float(x0) + src.x - pivot.x) * scale.x,
                    pivot.y + (float(y0) + src.y - pivot.y) * scale.y, src.w * scale.x, src.h * scale.y};
    const float saved = painter_->GlobalAlpha();
    // The picture was painted with the group at full opacity, so its fade is applied here, once
    // for the whole. Overlapping parts therefore do not show through each other.
    painter_->SetGlobalAlpha(ctx.alpha * alpha);
    painter_->DrawTexture(layer.picture_, dst, {255, 255, 255, 255}, 0.0f, &src);
    painter_->SetGlobalAlpha(saved);
    return true;
}

void Renderer2D::DrawObject(GameObject& obj, DrawContext& ctx) {
    // The transition is tried first. When it returns false, as for an object at rest, the layer
    // cache gets its turn, and the plain walk comes last.
    if (auto* transition = obj.GetComponent<TransitionLayer>();
        transition && transition->enabled() && Drawn(obj) && DrawTransition(obj, *transition, ctx))
        return;
    if (auto* cache = obj.GetComponent<LayerCache>();
        cache && cache->enabled() && Drawn(obj) && DrawLayer(obj, *cache, ctx))
        return;
    bool reached = false;
    Walk(obj, ctx, nullptr, Part::All, reached);
}

// Draws a subtree in order: all of it, only what comes before `stop`, or only `stop` and what
// follows it. Returns false when a Before walk reached `stop` (nothing more to draw).
bool Renderer2D::Walk(GameObject& obj, DrawContext& ctx, const Graphic* stop, Part part, bool& reached) {
    if (!Drawn(obj)) return true;
    float savedAlpha = ctx.alpha;
    for (auto& c : obj.components()) {
        if (!c->enabled()) continue;
        if (auto* g = GameObject::As<CanvasGroup>(c.get())) ctx.alpha *= g->alpha;
    }
    // The subtree is too faint to see, so it is skipped whole; returning true lets its siblings
    // still be drawn.
    if (ctx.alpha <= 0.001f) {
        ctx.alpha = savedAlpha;
        return true;
    }
    for (auto& c : obj.components()) {
        if (!c->enabled() || c->IsDestroying()) continue;
        auto* g = GameObject::As<Graphic>(c.get());
        if (!g) continue;
        // A null stop matches no graphic, so such a walk never ends early.
        if (g == stop) {
            reached = true;
            if (part == Part::Before) {
                ctx.alpha = savedAlpha;
                return false;
            }
        }
        if (part == Part::After && !reached) continue;
        // Set before each Draw, because objects drawn earlier leave their own opacity in the
        // painter.
        painter_->SetGlobalAlpha(ctx.alpha);
        g->Draw(ctx);
    }
    bool clipped = false;
    if (obj.GetComponent<RectMask>()) {
        // Pushed after the object's own graphics, so the mask clips its children and not itself.
        painter_->PushClip(ctx.ScreenRect(obj.transform.WorldRect()));
        clipped = true;
    }
    bool more = true;
    for (size_t i = 0; i < obj.children().size() && more; ++i) {
        GameObject& child = *obj.children()[i];
        // In a full walk children go through DrawObject and may use their own caches. In a partial
        // walk they are walked directly, because the stop may lie inside them and `reached` has to
        // carry on from one to the next.
        if (part == Part::All)
            DrawObject(child, ctx);
        else
            more = Walk(child, ctx, stop, part, reached);
    }
    // Reached also when a child ended the walk at the stop, so pushes and pops stay balanced.
    if (clipped) painter_->PopClip();
    ctx.alpha = savedAlpha;
    return more;
}

// Clears the screen and draws the layers in order, each with a fresh context at full opacity. The
// painter's own alpha is reset before the clear and again at the end, because the walks leave the
// last graphic's value in it.
void Renderer2D::Render() {
    Camera* cam = Camera::main.get();
    painter_->SetGlobalAlpha(1);
    painter_->Clear(cam && cam->isActiveAndEnabled() ? cam->backgroundColor : clearColor);
    for (const Layer& layer : Layers()) {
        DrawContext ctx{*painter_, *text_, *textures_, layer.toScreen, layer.pixelsPerUnit, 1};
        DrawObject(*layer.root, ctx);
    }
    painter_->SetGlobalAlpha(1);
}

}  // namespace qb
