#pragma once
#include <chrono>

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

}  // namespace qb
