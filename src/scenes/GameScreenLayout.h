#pragma once

#include <algorithm>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class GameObject;

// Lays the game screen out for the window's shape when it is built, and again whenever the
// window changes size in the middle of a level (turned, or an edge dragged). A window wider than
// tall puts the grid on the right half (where reading starts) and a larger wheel, with the word
// being drawn and its notices, on the left half; otherwise the grid stands above the wheel. The
// grid keeps its rows and what they show; the wheel keeps a drag in progress.
class GameScreenLayout : public Component {
public:
    // Centre of the wheel in a portrait window (reference units from the canvas centre).
    static constexpr float kWheelY = -560;
    // A window this much wider than tall (in reference units) gets the side-by-side layout.
    static constexpr float kLandscapeRatio = 1.25f;

    Handle<GameObject> grid;   // the WordRegion
    Handle<GameObject> wheel;  // the WheelArea
    Handle<GameObject> preview, minimumLetterAlert, existMessage;

    static bool IsLandscape(Vec2 canvasSize) { return canvasSize.x >= canvasSize.y * kLandscapeRatio; }
    // How far from the centre the grid's and the wheel's halves are centred in a landscape window.
    static float SideX(Vec2 canvasSize) { return std::min(canvasSize.x / 4, 900.f); }

    // Lays the screen out for the current screen size.
    void Apply();
    void LateUpdate() override;

private:
    int appliedWidth_ = 0;
    int appliedHeight_ = 0;
};

}  // namespace qb
