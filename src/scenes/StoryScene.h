#pragma once
#include <string>
#include <vector>

namespace qb {

class Scene;

// Builds story chapter `chapter` (0..7; build index 3 + chapter): a painted, moving scene with
// three lines of narration, a progress bar, the back button and the play button at the end.
class StoryScene {
public:
    static constexpr float kChapterSeconds = 10.5f;
    static void Build(Scene& scene, int chapter);
    static const std::string& Title(int chapter);
    static const std::vector<std::string>& Narration(int chapter);
    static int Land(int chapter);
};

}  // namespace qb
