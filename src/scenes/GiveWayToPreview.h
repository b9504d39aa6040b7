#pragma once
#include "platform/core/Component.h"

namespace qb {

// Fades its object out while the word being drawn is shown above the wheel, and back in after,
// so a caption near the wheel never hides the player's word.
class GiveWayToPreview : public Component {
public:
    float fadeSeconds = 0.15f;

    void Awake() override;
    void Update() override;

private:
    class CanvasGroup* group_ = nullptr;
};

}  // namespace qb
