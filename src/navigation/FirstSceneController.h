#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

// Start-up of the first scene: frame rate, the preference cipher and the version strings; the
// back key asks whether to leave the game.
class FirstSceneController : public Component {
public:
    static inline Handle<FirstSceneController> instance;
    static inline int targetFrameRate = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool dialogWasShowing_ = false;
};

}  // namespace qb
