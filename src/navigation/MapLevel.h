#pragma once
#include <string>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

// One level button on the map: its number, lock and stars, and the point of the path it owns.
// A tap on its collider (while taps are accepted) opens its level information.
class MapLevel : public Component {
public:
    int Number = 1;
    bool IsLocked = true;
    int StarsCount = 0;
    Handle<GameObject> Lock;
    Handle<GameObject> Star1, Star2, Star3;
    Handle<GameObject> SolidStarsHoster;
    Handle<GameObject> PathPivot;
    std::string buttonName;
    int lastLevelCompletedNumber = 0;

    void Awake() override;
    void Update() override;

    void UpdateState(int stars, bool isLocked);
    void UpdateStars(int stars);

    // Stars stored for level n ("Level.{0:000}.StarsCount" in the plain store; 0 when absent).
    static int StoredStars(int levelNumber);
    // The stars level n shows: level 1 has its own rule (see the map's refresh).
    static int ShownStars(int levelNumber, int storedStars, int lastLevelCompleted);
    // Lock state of level n from the game data's lock list (level 1 is never locked).
    static bool LockedInData(int levelNumber);
    Vec3 PivotPosition() const;
};

}  // namespace qb
