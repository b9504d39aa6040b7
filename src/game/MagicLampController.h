#pragma once
#include <optional>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Animator;

// The magic-lamp decoration: the lamp shakes, smoke rises and the genie appears.
class MagicLampController : public Component {
public:
    Handle<Animator> genieLampAnimator;
    std::optional<AnimationClip> genieShakeClip;
    Handle<GameObject> genie, genieSmoke;

    void Start() override;

private:
    Routine Shake();
};

}  // namespace qb
