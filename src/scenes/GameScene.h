#pragma once

namespace qb {

class Scene;

// Builds the game screen (build index 2): level number, grid, letter wheel and buttons.
class GameScene {
public:
    static void Build(Scene& scene);
};

}  // namespace qb
