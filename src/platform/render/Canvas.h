#pragma once
#include "platform/Math.h"
#include "platform/core/Component.h"

namespace qb {

// Root of a tree of UI drawn in screen space at the 1080x1920 reference resolution, scaled to fit
// the window (the shorter side decides; the canvas grows along the other). A world canvas is drawn
// through the main camera instead.
class Canvas : public Component {
public:
    enum class Mode { ScreenSpace, World };
    Mode renderMode = Mode::ScreenSpace;
    int sortingOrder = 0;

    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;
    // Pixels per reference unit for a window of that size.
    static float ScaleFor(int pixelW, int pixelH);
    // Canvas size in reference units for a window of that size.
    static Vec2 SizeFor(int pixelW, int pixelH);
    // A pixel (y down, origin top-left) as a canvas point (y up, origin at the centre), and back.
    static Vec2 ScreenToCanvas(Vec2 pixel, int pixelW, int pixelH);
    static Vec2 CanvasToScreen(Vec2 point, int pixelW, int pixelH);

    void Awake() override;
};

// Multiplies the opacity of everything below it; can stop pointer input to its subtree.
class CanvasGroup : public Component {
public:
    using KindOwner = CanvasGroup;
    static constexpr Kind kKind = Kind::FadeGroup;
    CanvasGroup() : Component(kKind) {}

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Clips the drawing of its children to its rect (scroll views).
class RectMask : public Component {
public:
    using KindOwner = RectMask;
    static constexpr Kind kKind = Kind::Mask;
    RectMask() : Component(kKind) {}
};

}  // namespace qb
