#pragma once
// Paces a window's frame loop so that an idle game sleeps: a frame is drawn only when what it
// would show differs from the frame last drawn, and between frames the loop may wait for input
// as long as nothing is due (running tweens, routines, timers, scenery, the player's last touch).
#include <cstdint>

#include "platform/core/RoutineScheduler.h"
#include "platform/render/Renderer2D.h"
#include "platform/tween/TweenManager.h"

namespace qb {

class FramePacer {
public:
    static constexpr double kFrame = 1.0 / 60.0;  // the full rate
    // Frames follow at the full rate this long after the player's last input.
    static constexpr double kAfterInput = 1.0;
    // Routines waiting for a condition or the next frame are looked at this often while nothing
    // shows a change.
    static constexpr double kPoll = 1.0 / 30.0;
    // Components may start something by themselves in Update: the longest sleep.
    static constexpr double kLongestWait = 0.25;

    // Off: every frame is drawn and frames follow at the full rate.
    bool drawOnlyChanges = false;

    // Whether the frame about to be drawn at `now` (clock seconds), showing `look`, needs drawing.
    bool ShouldDraw(const Renderer2D::Look& look, double now);
    // The next frame is drawn whatever it shows (the window was exposed or resized).
    void Redraw() { redraw_ = true; }
    void NoteInput(double now) { lastInput_ = now; }
    // Seconds after the start of the last frame (at `lastFrame`) that the next one is due.
    double NextFrameAfter(double lastFrame, const TweenManager::Activity& tweens,
                          const RoutineScheduler::Activity& routines) const;

    std::uint64_t framesDrawn = 0;
    std::uint64_t framesSkipped = 0;
    bool lastFrameDrawn = false;

private:
    Renderer2D::Look last_;
    bool haveLast_ = false;
    bool redraw_ = false;
    bool mainChanged_ = true;
    bool ambientChanged_ = false;
    float ambientRate_ = 0;
    double lastInput_ = -1e9;
    double lastDrawn_ = -1e9;
};

}  // namespace qb
