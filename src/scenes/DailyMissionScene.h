#pragma once

namespace qb {

class Scene;

// The daily mission's scenes: the lobby and the exam with its genie-lamp prize screen.
class DailyMissionScene {
public:
    static constexpr int kLobby = 13;
    static constexpr int kExam = 12;
    static void BuildLobby(Scene& scene);
    static void BuildExam(Scene& scene);
};

}  // namespace qb
