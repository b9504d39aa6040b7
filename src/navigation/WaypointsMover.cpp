/*
 * Turns two 1-based level numbers into lifted path points and hands them to the tween manager,
 * which carries the target along them at constant speed.
 */
#include "navigation/WaypointsMover.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/tween/TweenManager.h"

namespace qb {

std::vector<Vec3> WaypointsMover::PathBetween(int from, int to) const {
    std::vector<Vec3> pts;
    int n = static_cast<int>(waypoints.size());
    if (n == 0) return pts;
    // Clamped to 1..n, then made 0-based: with 5 waypoints, from 0 to 9 walks indices 0 to 4.
    int a = std::clamp(from, 1, n) - 1, b = std::clamp(to, 1, n) - 1;
    int step = a <= b ? 1 : -1;
    for (int i = a;; i += step) {
        pts.push_back(waypoints[static_cast<size_t>(i)] + lift);
        if (i == b) break;
    }
    // A one-point walk is doubled so the path still has a start and an end.
    if (pts.size() == 1) pts.push_back(pts.front());
    return pts;
}

void WaypointsMover::Move(int from, int to, std::function<void()> onArrive) {
    GameObject* obj = target.get();
    if (!obj) {
        if (onArrive) onArrive();
        return;
    }
    TweenManager& tweens = Engine::Get().tweens();
    tweens.Kill(obj);
    tweens.MovePathBySpeed(obj, PathBetween(from, to), speed).OnComplete([onArrive = std::move(onArrive)] {
        if (onArrive) onArrive();
    });
}

}  // namespace qb
