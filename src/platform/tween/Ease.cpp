/*
 * Turns linear progress into eased progress with one formula per curve. Evaluate pins input at or
 * beyond either end to exactly 0 or 1 before it picks a curve, so a finished tween lands on its
 * end value whatever the easing. The Back and Elastic curves leave the range 0 to 1 on the way, so
 * code that uses the result has to accept overshoot.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/gfx/GfxTypes.h"

namespace qb {

namespace {
// Four parabolas that meet at height 1. The second has its low point 0.75 at t = 1.5 / 2.75 and is
// back at 0.75 + 0.25 = 1 at 2 / 2.75.
float Bounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Sets how far the Back curves overshoot: InBack at t = 0.5 gives about 0.338 - 0.425 =
    // -0.088.
    const float s = 1.70158f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InBack:
            return (s + 1) * t * t * t - s * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            const float s2 = s * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.f) * ((s2 + 1) * 2 * t - s2)) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
        }
        case Ease::OutBounce:
            return Bounce(t);
        case Ease::OutElastic: {
            const float c4 = (2 * kPi) / 3;
            // The power term damps the swing: at t = 0.5 it is 1/32, so the value stays within
            // about 0.03 of 1.
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        }
    }
    return t;
}

}  // namespace qb
