#pragma once

namespace qb {

class GameObject;

// The home screen's living scenery: drifting clouds and a gull in the sky, a butterfly over the
// flowers and a pond where fish swim past and bubbles rise.
class HomeScenery {
public:
    // Sky things go under the title card; `Ground` goes over the front hill.
    static void Sky(GameObject* canvas);
    static void Ground(GameObject* canvas);
    // Little stars twinkling in turn around the title card.
    static void TitleStars(GameObject* card);
};

}  // namespace qb
