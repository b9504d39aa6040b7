#pragma once

namespace qb {

class LevelController {
public:
    // The facade int "current_level", 1 when absent (nothing in the game writes it).
    static int GetCurrentLevel();
};

}  // namespace qb
