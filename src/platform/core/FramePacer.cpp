#include "platform/core/FramePacer.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace qb {

bool FramePacer::ShouldDraw(const Renderer2D::Look& look, double now) {
    // Compared with the frame last drawn, so that scenery that moves a little each frame is drawn
    // when its time comes.
    mainChanged_ = !haveLast_ || look.main != last_.main;
    ambientChanged_ = haveLast_ && look.ambient != last_.ambient;
    ambientRate_ = look.ambientRate;
    const bool sceneryDue =
        ambientChanged_ && (ambientRate_ <= 0 || now - lastDrawn_ >= 1.0 / ambientRate_ - kFrame * 0.5);
    const bool draw = !drawOnlyChanges || redraw_ || mainChanged_ || sceneryDue;
    redraw_ = false;
    if (draw) {
        last_ = look;
        haveLast_ = true;
        lastDrawn_ = now;
    }
    lastFrameDrawn = draw;
    if (draw)
        ++framesDrawn;
    else
        ++framesSkipped;
    return draw;
}

double FramePacer::NextFrameAfter(double lastFrame, const TweenManager::Activity& tweens,
                                  const RoutineScheduler::Activity& routines) const {
    if (!drawOnlyChanges || redraw_ || mainChanged_ || tweens.running || lastFrame - lastInput_ < kAfterInput)
        return lastFrame + kFrame;
    double wait = kLongestWait;
    if (ambientChanged_ && ambientRate_ > 0)
        wait = std::min(wait, std::max(0.0, lastDrawn_ + 1.0 / ambientRate_ - lastFrame));
    if (tweens.scenery) wait = std::min(wait, 1.0 / double(Component::kSceneryRate));
    if (routines.everyFrame || routines.polling) wait = std::min(wait, kPoll);
    // A timer that comes round every frame is looked at as often as a condition.
    wait = std::min({wait, tweens.nextStart, std::max(routines.nextWake, kPoll)});
    return lastFrame + std::max(wait, kFrame);
}

}  // namespace qb
