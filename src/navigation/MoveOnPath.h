#pragma once
#include <vector>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/tween/Ease.h"

namespace qb {

// Moves its object from waypoint to waypoint at a speed, once, in a loop or back and forth.
class MoveOnPath : public Component {
public:
    float AmbientRate() const override { return kSceneryRate; }
    enum class LoopType { None, Loop, PingPong };
    std::vector<Handle<GameObject>> paths;
    float speed = 0.7f;
    LoopType loopType = LoopType::None;
    Ease easeType = Ease::Linear;
    int currentIndex = 0;
    int plus = 1;
    std::vector<Vec3> waypoints;

    void Start() override;
    void SetWaypoints(std::vector<Vec3> positions) { waypoints = std::move(positions); }
    // The index the object goes to next, or -1 when it stops (no loop at the last point, or a
    // single waypoint).
    int NextIndex();

private:
    void Advance();
};

}  // namespace qb
