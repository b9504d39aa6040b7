#pragma once
#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace qb {

// One hand tutorial: plays its hand animation a little over twice and then removes itself,
// in real time so a paused game does not keep it on screen.
class HandTutorialController : public Component {
public:
    static constexpr float kPlays = 2.37f;
    Handle<GameObject> mainTutorial;
    AnimationClip handAnim{"Hand", 1};
    Handle<GameObject> bg;
    Handle<GameObject> buttonsHolder;

    void Awake() override;

private:
    Routine Run();
};

}  // namespace qb
