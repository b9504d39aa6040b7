#pragma once
#include <vector>

#include "platform/tween/Ease.h"

namespace qb {

// A float keyed over time. Between two keys the value moves with the easing of the later key
// (the way the value arrives there); before the first key and after the last it holds.
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        Ease ease = Ease::Linear;
    };

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Key> keys);
    static AnimationCurve Constant(float value) { return AnimationCurve({{0, value}}); }
    // From a to b over [0, 1] (handy for "over lifetime" curves).
    static AnimationCurve Line(float a, float b, Ease ease = Ease::Linear) {
        return AnimationCurve({{0, a}, {1, b, ease}});
    }

    // Inserts a key in time order (a key at the same time is replaced).
    AnimationCurve& AddKey(float time, float value, Ease ease = Ease::Linear);
    float Evaluate(float t) const;
    bool empty() const { return keys_.empty(); }
    const std::vector<Key>& keys() const { return keys_; }
    float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }

private:
    std::vector<Key> keys_;
};

}  // namespace qb
