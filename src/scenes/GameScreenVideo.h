#pragma once

namespace qb {

class GameObject;

// The game screen's hint-by-video button, its count of videos left and the two small panels
// (watch now? / the video could not play).
class GameScreenVideo {
public:
    static constexpr int kPanelSortingOrder = 450;
    static void AttachTo(GameObject* canvas, GameObject* sideButtons);
};

}  // namespace qb
