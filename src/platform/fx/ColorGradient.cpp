/*
 * Keeps colour keys sorted by time and blends the two around a requested time. The list
 * constructor also goes through AddKey, so Evaluate can rely on that order.
 */
#include "platform/fx/ColorGradient.h"

#include <algorithm>

namespace qb {

ColorGradient::ColorGradient(std::initializer_list<Key> keys) {
    for (const Key& k : keys) AddKey(k.time, k.color);
}

ColorGradient& ColorGradient::AddKey(float time, Color c) {
    time = std::clamp(time, 0.0f, 1.0f);
    auto it = std::lower_bound(keys_.begin(), keys_.end(), time, [](const Key& k, float t) { return k.time < t; });
    // A key at an already used (clamped) time replaces that colour, so times stay distinct.
    if (it != keys_.end() && it->time == time)
        it->color = c;
    else
        keys_.insert(it, {time, c});
    return *this;
}

Color ColorGradient::Evaluate(float t) const {
    if (keys_.empty()) return {255, 255, 255, 255};
    if (t <= keys_.front().time) return keys_.front().color;
    if (t >= keys_.back().time) return keys_.back().color;
    for (size_t i = 1; i < keys_.size(); ++i) {
        if (t <= keys_[i].time) {
            const Key& a = keys_[i - 1];
            const Key& b = keys_[i];
            const float span = b.time - a.time;
            // With keys at 0.5 and 1, t = 0.75 gives 0.25 / 0.5, an even blend.
            return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return keys_.back().color;
}

}  // namespace qb
