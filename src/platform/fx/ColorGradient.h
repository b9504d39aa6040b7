#pragma once
#include <initializer_list>
#include <vector>

#include "platform/gfx/GfxTypes.h"

namespace qb {

// Colour keyed over 0..1 (a particle's life, a line's length), blended linearly between keys.
class ColorGradient {
public:
    struct Key {
        float time = 0;
        Color color;
    };
    ColorGradient() = default;
    ColorGradient(std::initializer_list<Key> keys);
    static ColorGradient Two(Color a, Color b) { return {{0, a}, {1, b}}; }
    static ColorGradient Three(Color a, Color b, Color c) { return {{0, a}, {0.5f, b}, {1, c}}; }
    // One colour, fading from opaque to clear over the second half (particle default look).
    static ColorGradient FadeOut(Color c) { return {{0, c}, {0.5f, c}, {1, c.WithAlpha(0)}}; }

    ColorGradient& AddKey(float time, Color c);
    Color Evaluate(float t) const;  // white when empty
    bool empty() const { return keys_.empty(); }
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace qb
