#pragma once
#include <optional>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Text;

// Shows the coins of the next extra-word prize ("+" and "ExtraWordTarget" x "ExtraWordSteps") and
// removes its bag after twice the length of its animation. It pays nothing: the extra-word
// window does.
class PrizeBagController : public Component {
public:
    Handle<Text> coinMount;
    std::optional<AnimationClip> anim;

    void OnEnable() override;
    void DestroyBag();
    // The amount shown, before the digits are converted.
    static std::string AmountText();
};

}  // namespace qb
