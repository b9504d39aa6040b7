#pragma once
#include <functional>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

// Carries an object along the map's path: through the waypoints between two levels at a
// constant speed, and calls back on arrival.
class WaypointsMover : public Component {
public:
    float AmbientRate() const override { return kSceneryRate; }
    Handle<GameObject> target;
    // Path points in level order: waypoints[i] is the pivot of level i + 1.
    std::vector<Vec3> waypoints;
    float speed = 420;   // units per second
    Vec3 lift{0, 0, 0};  // carried this far above the path

    // Walks from level `from` to level `to` (1-based); `onArrive` runs at the end.
    void Move(int from, int to, std::function<void()> onArrive);
    // The points a walk between two levels follows.
    std::vector<Vec3> PathBetween(int from, int to) const;
};

}  // namespace qb
