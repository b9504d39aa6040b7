#pragma once

namespace qb {

class SceneManager;
class Scene;

// The game's scenes by build index: 0 home, 1 level map ("LevelMap"), 2 game screen ("Main"),
// 3 to 10 the eight story chapters.
class SceneCatalog {
public:
    static constexpr int kHome = 0;
    static constexpr int kLevelMap = 1;
    static constexpr int kGame = 2;
    static constexpr int kFirstStory = 3;
    static constexpr int kStoryCount = 8;
    static void RegisterAll(SceneManager& scenes);
    // Objects every scene carries: the persistent game data, fader and root, sound and music
    // players, and the dialog manager with its windows.
    static void AddCommon(Scene& scene);
};

}  // namespace qb
