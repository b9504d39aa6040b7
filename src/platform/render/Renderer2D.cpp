#include "platform/render/Renderer2D.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Display.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/TextRenderer.h"
#include "platform/gfx/TextureCache.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Graphic.h"

namespace qb {

Renderer2D::Renderer2D(Display& display, SceneManager& scenes, const std::string& assetsDir)
    : display_(display),
      scenes_(scenes),
      painter_(std::make_unique<Painter>(display.Renderer())),
      text_(std::make_unique<TextRenderer>(display.Renderer(), assetsDir + "/fonts")),
      textures_(std::make_unique<TextureCache>(display.Renderer(), assetsDir)) {}

Renderer2D::~Renderer2D() = default;

int Renderer2D::Width() const { return display_.Width(); }
int Renderer2D::Height() const { return display_.Height(); }

Vec2 Renderer2D::CanvasSize() const { return Canvas::SizeFor(Width(), Height()); }

Vec2 Renderer2D::ScreenToCanvas(Vec2 p) const {
    float s = Canvas::ScaleFor(Width(), Height());
    return {(p.x - Width() / 2.f) / s, (Height() / 2.f - p.y) / s};
}

Vec2 Renderer2D::CanvasToScreen(Vec2 c) const {
    float s = Canvas::ScaleFor(Width(), Height());
    return {Width() / 2.f + c.x * s, Height() / 2.f - c.y * s};
}

std::vector<Renderer2D::Layer> Renderer2D::ComputeLayers(const SceneManager& scenes, int w, int h) {
    float s = Canvas::ScaleFor(w, h);
    Vec2 canvasSize = Canvas::SizeFor(w, h);
    Affine screen{s, 0, 0, -s, w / 2.f, h / 2.f};
    Camera* cam = Camera::main.get();
    Affine world = cam && cam->isActiveAndEnabled() ? cam->WorldToScreen(w, h) : screen;
    float worldPpu = cam && cam->isActiveAndEnabled() ? h / (2 * cam->orthographicSize) : s;

    std::vector<std::pair<long, Layer>> keyed;
    long order = 0;
    scenes.ForEachLoaded([&](Scene& scene) {
        for (auto& r : scene.roots()) {
            GameObject* root = r.get();
            if (!root->activeInHierarchy() || root->IsDestroying()) { ++order; continue; }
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

void Renderer2D::DrawObject(GameObject& obj, DrawContext& ctx) {
    if (!obj.activeInHierarchy() || obj.IsDestroying()) return;
    float savedAlpha = ctx.alpha;
    bool clipped = false;
    for (auto& c : obj.components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) ctx.alpha *= g->alpha;
    }
    if (ctx.alpha <= 0.001f) { ctx.alpha = savedAlpha; return; }
    for (auto& c : obj.components()) {
        if (!c->enabled() || c->IsDestroying()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            painter_->SetGlobalAlpha(ctx.alpha);
            g->Draw(ctx);
        }
    }
    if (obj.GetComponent<RectMask>()) {
        painter_->PushClip(ctx.ScreenRect(obj.transform.WorldRect()));
        clipped = true;
    }
    for (size_t i = 0; i < obj.children().size(); ++i) DrawObject(*obj.children()[i], ctx);
    if (clipped) painter_->PopClip();
    ctx.alpha = savedAlpha;
}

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
