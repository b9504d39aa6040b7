#pragma once
#include <array>
#include <random>

namespace qb {

// The prize wheel's turn, one frame at a time: it speeds up to full speed in a second, keeps it
// for two seconds, then picks its stop angle and slows down onto it exactly. Angles are the wheel's
// own, in degrees counter-clockwise; the wheel turns clockwise, so its angle falls while it spins.
// The prize is read from where it stops (normalized to 0..360), one sector per 45 degrees.
class SpinWheelMotion {
public:
    static constexpr float kMaxVelocity = 700;  // degrees per second
    static constexpr float kFullSpeedSeconds = 2;
    // Coins of the eight sectors, by the wheel's final angle: sector k covers [45k, 45k + 45).
    static constexpr std::array<int, 8> kSectorCoins{30, 60, 15, 120, 50, 20, 90, 15};

    enum class Phase { SpeedUp, FullSpeed, SlowDown, Stopped };

    explicit SpinWheelMotion(float startAngle) : angle_(Normalize(startAngle)) {}

    // One frame of `dt` seconds. True once the wheel stands on its stop angle (and then no more
    // turning happens). The stop angle is drawn from `rng` when the full-speed spell ends.
    bool Step(float dt, std::mt19937& rng);

    // The angle to set on the wheel (below 0 while it slows down toward its stop angle).
    float angle() const { return angle_; }
    float velocity() const { return velocity_; }
    Phase phase() const { return phase_; }
    float target() const { return target_; }

    // The angle as the platform reports it: 0 <= a < 360.
    static float Normalize(float degrees);
    // Sector 0..7 of an angle in 0..360 (360 itself belongs to the last one), -1 outside.
    static int SectorForAngle(float degrees);
    // The coins of the sector at `degrees`; `previous` when the angle lies outside 0..360.
    static int PrizeForAngle(float degrees, int previous);

private:
    Phase phase_ = Phase::SpeedUp;
    float angle_;
    float velocity_ = 0;
    float fullSpeedLeft_ = kFullSpeedSeconds;
    float target_ = 0;
};

}  // namespace qb
