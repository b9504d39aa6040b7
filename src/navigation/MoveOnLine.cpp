/*
 * Moves an object with two chained tweens. Start brings it to point A and its completion starts
 * SecondPhase, which loops between A and B. Without both points nothing moves.
 */
#include "navigation/MoveOnLine.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenManager.h"
#include "ui/CUtils.h"

namespace qb {

namespace {
// Distance 7 at speed 0.7 takes 10 seconds. A speed of zero or less gives duration 0 instead of
// dividing by it.
float Duration(Vec3 a, Vec3 b, float speed) { return speed > 0 ? Vec3::Distance(a, b) / speed : 0; }
}  // namespace

void MoveOnLine::Start() {
    if (!pointA || !pointB) return;
    Vec3 a = pointA->transform.position();
    // Already at A, so the approach tween is skipped.
    if (CUtils::EqualVector3(transform().position(), a)) {
        SecondPhase();
        return;
    }
    Handle<MoveOnLine> self(this);
    Engine::Get()
        .tweens()
        .MoveTo(gameObject(), a, Duration(transform().position(), a, speed))
        .SetEase(easetype)
        .OnComplete([self] {
            if (MoveOnLine* m = self.get()) m->SecondPhase();
        });
}

void MoveOnLine::SecondPhase() {
    if (!pointA || !pointB) return;
    // The points are read once here; moving them later does not change the running loop.
    Vec3 a = pointA->transform.position(), b = pointB->transform.position();
    Engine::Get().tweens().MoveTo(gameObject(), b, Duration(a, b, speed)).SetEase(easetype).SetLoops(-1, true);
}

}  // namespace qb
