/*
 * Keeps keys sorted by time with no two at the same time, and interpolates between the neighbours
 * of a requested time. Evaluate depends on that order for its binary search.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

namespace qb {

AnimationCurve::AnimationCurve(std::initializer_list<Key> keys) {
    for (const Key& k : keys) AddKey(k.time, k.value, k.ease);
}

AnimationCurve& AnimationCurve::AddKey(float time, float value, Ease ease) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), time, [](const Key& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == time)
        *it = {time, value, ease};
    else
        keys_.insert(it, {time, value, ease});
    return *this;
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The checks above leave t strictly inside the key range, so a later key and one before it
    // both exist. Linear keys (0, 0) and (1, 10) give 2.5 at t = 0.25.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *hi;
    const Key& a = *(hi - 1);
    const float span = b.time - a.time;
    const float u = span > 0 ? (t - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * qb::Evaluate(b.ease, u);
}

}  // namespace qb
