#pragma once

namespace qb {

// Reduced motion, for players whom movement on screen troubles: when set, moves, scales and turns
// done by tweens jump to their end at once (their completions still run), window openings only
// fade, and shakes stand still. Fades keep playing.
struct Motion {
    static inline bool reduced = false;
};

}  // namespace qb
