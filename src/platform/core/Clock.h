#pragma once
#include <chrono>
#include <memory>

namespace qb {

// Where the frame loop gets its time. The window uses the real clock; headless runs and tests
// step a fixed amount per frame so that every run is the same.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since some fixed start.
    virtual double Now() = 0;
    // Called once per frame before Now() is read.
    virtual void Tick() {}
};

class RealClock : public Clock {
public:
    double Now() override { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class FixedClock : public Clock {
public:
    explicit FixedClock(double step = 1.0 / 60.0) : step_(step) {}
    double Now() override { return now_; }
    void Tick() override { now_ += step_; }
    void Advance(double seconds) { now_ += seconds; }
    double step() const { return step_; }

private:
    double step_;
    double now_ = 0;
};

// Wall-clock calendar time (seconds since 1970 on the local clock). Injected for the same reason.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual double LocalSecondsSince1970() = 0;
    // How far this clock was moved from the device's own (--clock-offset); 0 unless moved.
    virtual double OffsetSeconds() const { return 0; }
};

class SystemWallClock : public WallClock {
public:
    double LocalSecondsSince1970() override;
};

class FixedWallClock : public WallClock {
public:
    explicit FixedWallClock(double t) : t_(t) {}
    double LocalSecondsSince1970() override { return t_; }
    void Set(double t) { t_ = t; }
    void Advance(double s) { t_ += s; }

private:
    double t_;
};

// Another clock moved by a fixed number of seconds (for reproducing a player's day, and tests).
class OffsetWallClock : public WallClock {
public:
    OffsetWallClock(std::unique_ptr<WallClock> base, double offsetSeconds)
        : base_(std::move(base)), offset_(offsetSeconds) {}
    double LocalSecondsSince1970() override { return base_->LocalSecondsSince1970() + offset_; }
    double OffsetSeconds() const override { return offset_ + base_->OffsetSeconds(); }

private:
    std::unique_ptr<WallClock> base_;
    double offset_;
};

}  // namespace qb
