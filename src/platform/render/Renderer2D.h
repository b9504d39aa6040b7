#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Math.h"

namespace qb {

class Display;
class KeptPictures;
class Painter;
class TextRenderer;
class TextureCache;
class GameObject;
class Canvas;
class SceneManager;

// Draws the loaded scenes: world objects through the main camera first, then screen canvases by
// sorting order. Also maps pointer pixels to canvas and world units for input.
class Renderer2D {
public:
    // `keptPictures`: the file of pictures kept across starts (empty: none).
    Renderer2D(Display& display, SceneManager& scenes, const std::string& assetsDir,
               const std::filesystem::path& keptPictures = {});
    ~Renderer2D();

    struct Layer {
        GameObject* root;
        Canvas* canvas;  // null: a world object
        Affine toScreen;
        float pixelsPerUnit;
    };
    // Roots in draw order, with their mapping to pixels, for an output of that size.
    static std::vector<Layer> ComputeLayers(const SceneManager& scenes, int w, int h);
    std::vector<Layer> Layers() const { return ComputeLayers(scenes_, Width(), Height()); }

    void Render();
    // What a frame drawn now would show, hashed: `main` for everything but scenery, `ambient` for
    // the scenery (objects under a component with an AmbientRate), with the highest such rate
    // that shows. Graphics that animate by themselves change their hash at every call.
    struct Look {
        std::uint64_t main = 0, ambient = 0;
        float ambientRate = 0;
        bool operator==(const Look&) const = default;
    };
    Look LookOfFrame();
    int Width() const;
    int Height() const;
    Vec2 ScreenToCanvas(Vec2 pixel) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    Vec2 CanvasSize() const;

    Painter& painter() { return *painter_; }
    TextRenderer& text() { return *text_; }
    TextureCache& textures() { return *textures_; }
    Display& display() { return display_; }
    KeptPictures* kept() { return kept_.get(); }
    // After each frame (drawn or not), with the engine clock.
    void FrameDone(double now);
    Color clearColor{24, 28, 48, 255};

private:
    enum class Part { All, Before, After };
    void DrawObject(GameObject& obj, struct DrawContext& ctx);
    bool Walk(GameObject& obj, struct DrawContext& ctx, const class Graphic* stop, Part part, bool& reached);
    // Draws a cached layer and the rest of its object; false when the object cannot be cached.
    bool DrawLayer(GameObject& obj, class LayerCache& cache, struct DrawContext& ctx);
    // Draws an object popping open or closed from its picture at rest; false when it is at rest.
    bool DrawTransition(GameObject& obj, class TransitionLayer& layer, struct DrawContext& ctx);

    Display& display_;
    SceneManager& scenes_;
    std::unique_ptr<KeptPictures> kept_;  // outlives the painter and the text that use it
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<TextureCache> textures_;
    std::uint64_t lookSerial_ = 0;
    std::uint64_t transitionSerial_ = 0;
};

}  // namespace qb
