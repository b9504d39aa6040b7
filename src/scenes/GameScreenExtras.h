#pragma once

namespace qb {

class GameObject;

// What the game screen gains from the way through the game: the level's start banner and the
// hand tutorials of the first levels.
class GameScreenExtras {
public:
    // Adds both to the game screen being built, under its screen canvas.
    static void AttachTo(GameObject* canvas);
};

}  // namespace qb
