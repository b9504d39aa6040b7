/*
 * Moves the wheel frame by frame through a chain of phases held in phase_. Step tests the phases
 * in order, so a phase that finds its work done hands the same frame on to the next one. Angle and
 * velocity carry over between phases, and the prize lookup is separate, working on a normalized
 * angle.
 */
#include "rewards/SpinWheelMotion.h"

#include <algorithm>
#include <cmath>

namespace qb {

namespace {
float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target itself, not near it, is what lets Step end on an exact float
    // comparison.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace

float SpinWheelMotion::Normalize(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative remainder plus 360 can round to 360 in float, which would break the range;
    // -90 simply gives 270.
    return a >= 360.0f ? 0.0f : a;
}

int SpinWheelMotion::SectorForAngle(float degrees) {
    // The negated test also turns NaN away.
    if (!(degrees >= 0.0f && degrees <= 360.0f)) return -1;
    return std::min(7, static_cast<int>(degrees / 45.0f));
}

int SpinWheelMotion::PrizeForAngle(float degrees, int previous) {
    const int sector = SectorForAngle(degrees);
    return sector < 0 ? previous : kSectorCoins[static_cast<std::size_t>(sector)];
}

bool SpinWheelMotion::Step(float dt, std::mt19937& rng) {
    if (phase_ == Phase::SpeedUp) {
        if (velocity_ < kMaxVelocity) {
            velocity_ = MoveTowards(velocity_, kMaxVelocity, kMaxVelocity * dt);
            angle_ = Normalize(angle_ - velocity_ * dt);
            return false;
        }
        phase_ = Phase::FullSpeed;
    }
    if (phase_ == Phase::FullSpeed) {
        if (fullSpeedLeft_ > 0) {
            fullSpeedLeft_ -= dt;
            angle_ = Normalize(angle_ - velocity_ * dt);
            return false;
        }
        // Twelve sectors back, a full turn forward and two back, then anywhere within +-10
        // sectors and one more turn: -900 + 45 r + u. Uniform u makes every sector as likely.
        std::uniform_real_distribution<float> r(-10.0f, 10.0f);
        std::uniform_real_distribution<float> u(0.0f, 360.0f);
        const float rr = r(rng);
        // The target lies between -1350 and -90 while the angle starts in 0..360, so slowing down
        // always turns at least 90 degrees the falling way.
        target_ = 45.0f * -12.0f + 360.0f - 720.0f + 45.0f * rr + u(rng);
        angle_ = Normalize(angle_);
        phase_ = Phase::SlowDown;
    }
    if (phase_ == Phase::SlowDown) {
        if (angle_ != target_) {
            // Speed follows the distance left; the extra 1 keeps the wheel moving through the last
            // fraction of a degree.
            const float wanted = std::min(kMaxVelocity, std::fabs(angle_ - target_) + 1.0f);
            velocity_ = MoveTowards(velocity_, wanted, (velocity_ + 5.0f) * dt);
            angle_ = MoveTowards(angle_, target_, velocity_ * dt);
            return false;
        }
        phase_ = Phase::Stopped;
    }
    return true;
}

}  // namespace qb
