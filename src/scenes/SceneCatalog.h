#pragma once

namespace qb {

class SceneManager;
class Scene;

// The game's scenes by build index: 0 home, 1 level map ("LevelMap"), 2 game screen ("Main").
class SceneCatalog {
public:
    static constexpr int kHome = 0;
    static constexpr int kLevelMap = 1;
    static constexpr int kGame = 2;
    static void RegisterAll(SceneManager& scenes);
    // Objects every scene carries: the persistent game data, sound and music players.
    static void AddCommon(Scene& scene);
};

}  // namespace qb
