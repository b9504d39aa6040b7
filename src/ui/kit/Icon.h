#pragma once
#include "platform/render/Graphic.h"

namespace qb {

// A small vector pictogram drawn inside its rect: pause bars, shuffle arrows, hint bulb, home,
// back arrow, close cross, speaker, note, star, coin, lock, play triangle, grid of tiles, open book, tick.
class Icon : public Graphic {
public:
    enum class Kind {
        Pause,
        Shuffle,
        Hint,
        Home,
        Back,
        Forward,
        Close,
        Sound,
        Music,
        Star,
        Coin,
        Lock,
        Play,
        Replay,
        Lightning,
        Grid,
        Book,
        Check,
        Gear,
        Trophy
    };
    Kind kind = Kind::Pause;
    bool struckOut = false;  // a diagonal bar across it (sound/music off)

    void Draw(DrawContext& ctx) override;
    bool StaticContent() const override { return true; }
    void HashState(std::uint64_t& h) const override;
};

}  // namespace qb
