/*
 * Walks an object along waypoints with one tween at a time. Advance asks NextIndex for the target
 * and starts a tween whose completion calls Advance again, until NextIndex returns -1.
 */
#include "navigation/MoveOnPath.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenManager.h"

namespace qb {

void MoveOnPath::Start() {
    // Waypoints set beforehand take precedence over the positions of `paths`.
    if (waypoints.empty())
        for (auto& p : paths)
            if (GameObject* g = p.get()) waypoints.push_back(g->transform.position());
    Advance();
}

// Flips `plus` at the ends in PingPong, so call it once per step. Three points from index 0 give
// 1, 2, 1, 0, 1. The first target is index 1, as currentIndex starts at 0.
int MoveOnPath::NextIndex() {
    int n = static_cast<int>(waypoints.size());
    if (n < 2) return -1;
    switch (loopType) {
        case LoopType::None:
            return currentIndex >= n - 1 ? -1 : currentIndex + 1;
        case LoopType::Loop:
            return (currentIndex + 1) % n;
        case LoopType::PingPong:
            if ((plus == -1 && currentIndex == 0) || currentIndex == n - 1) plus = -plus;
            return currentIndex + plus;
    }
    return -1;
}

void MoveOnPath::Advance() {
    int next = NextIndex();
    if (next < 0) return;
    currentIndex = next;
    Vec3 to = waypoints[static_cast<size_t>(next)];
    float dist = Vec3::Distance(transform().position(), to);
    float duration = speed > 0 ? dist / speed : 0;
    Handle<MoveOnPath> self(this);
    Engine::Get().tweens().MoveTo(gameObject(), to, duration).SetEase(easeType).OnComplete([self] {
        if (MoveOnPath* m = self.get()) m->Advance();
    });
}

}  // namespace qb
