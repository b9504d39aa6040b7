#pragma once

#include "platform/Math.h"
#include "platform/core/Component.h"

namespace qb {

// Keeps a game-screen overlay (the level's opening card, a lesson's caption) clear of the grid and
// the buttons: where it is built in a portrait window, and above the wheel, on the wheel's half,
// in a window wide enough for the side-by-side layout. Follows the window when it is turned.
class LandscapeSpot : public Component {
public:
    Vec2 portrait{0, 0};     // anchored position in a portrait window
    float landscapeY = 470;  // height above the canvas centre in a landscape window

    // Where the overlay stands on a canvas of this size.
    Vec2 PositionFor(Vec2 canvasSize) const;

    void Start() override;
    void LateUpdate() override;

private:
    void Place();
    int placedWidth_ = 0;
    int placedHeight_ = 0;
};

}  // namespace qb
