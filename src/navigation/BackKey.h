#pragma once
#include <functional>

#include "platform/core/Component.h"

namespace qb {

// The back key (Escape, Android back) of a screen: runs `onBack` when it is pressed and no
// window is open, nor was open in the previous frame (a window takes the key first, also in the
// frame it closes). `blocked` can name another thing that takes the key first (an overlay).
class BackKey : public Component {
public:
    std::function<void()> onBack;
    std::function<bool()> blocked;

    void Update() override;

    // Whether a window or `extra` holds the back key this frame; `heldBefore` is the state of
    // the previous frame and is updated.
    static bool Held(bool& heldBefore, const std::function<bool()>& extra = {});

private:
    bool heldBefore_ = false;
};

}  // namespace qb
