#pragma once

namespace qb {

class Scene;

// Builds the home screen (build index 0).
class HomeScene {
public:
    static void Build(Scene& scene);
};

}  // namespace qb
