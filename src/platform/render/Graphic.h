#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/render/DrawContext.h"

namespace qb {

// Base of everything that draws: UI images and labels, sprites, lines and particles. Graphics are
// drawn in hierarchy order (children over parents, later siblings over earlier ones).
class Graphic : public Component {
public:
    using KindOwner = Graphic;
    static constexpr Kind kKind = Kind::Graphic;
    Graphic() : Component(kKind) {}

    Color color{255, 255, 255, 255};
    // Takes part in pointer hit tests (UI).
    bool raycastTarget = false;

    virtual void Draw(DrawContext& ctx) = 0;
    // Whether what it draws depends only on its transform and the state it hashes (no clock, no
    // randomness), so a cached layer may keep its pixels.
    virtual bool StaticContent() const { return false; }
    // Whether its pixels change from frame to frame with nothing it hashes changing (a clock or
    // randomness in Draw): then the screen is drawn again every frame while it shows (at its
    // AmbientRate when it has one).
    virtual bool AnimatesByItself() const { return !StaticContent(); }
    // High contrast, for players who read low contrast poorly: labels are drawn in near-black or
    // white, whichever their colour is nearer, and fills with their colours pushed apart.
    static inline bool highContrast = false;
    static Color ContrastText(Color c);
    static Color ContrastFill(Color c);
    // Mixes everything that changes its pixels (besides the transform) into `h`.
    virtual void HashState(std::uint64_t& h) const;
    // Whether a point in world/canvas units lies on the graphic; default: inside its rect.
    virtual bool HitTest(Vec2 world) const;
};

// FNV-1a over raw bytes, eight at a step, for layer state hashes (every frame hashes the state of
// every object shown). Each step is a bijection of the hash, so a change within one step always
// changes the result; the shift carries high bits down into the low ones.
inline void HashBytes(std::uint64_t& h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        h = (h ^ word) * 1099511628211ull;
        h ^= h >> 29;
    }
    for (; n > 0; ++p, --n) h = (h ^ *p) * 1099511628211ull;
}
template <class T>
inline void HashValue(std::uint64_t& h, const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    HashBytes(h, &v, sizeof v);
}
inline void HashString(std::uint64_t& h, const std::string& s) {
    HashValue(h, s.size());
    HashBytes(h, s.data(), s.size());
}

}  // namespace qb
