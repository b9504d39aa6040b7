#pragma once

namespace qb {

class Scene;

// Scene 11 ("Tessermark"): the word-stack mode.
class WordStackScene {
public:
    static constexpr int kBuildIndex = 11;
    static constexpr const char* kName = "Tessermark";
    static void Build(Scene& scene);
};

}  // namespace qb
