#pragma once

namespace qb {

class Scene;

// Builds the level map (build index 1).
class MapScene {
public:
    static void Build(Scene& scene);
};

}  // namespace qb
