#pragma once
#include <cstdint>

namespace qb {

// The frame's timing, filled in by the engine at the start of every frame.
struct Time {
    float deltaTime = 0;  // scaled, clamped seconds since the last frame
    float unscaledDeltaTime = 0;
    double time = 0;  // scaled seconds since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    float fixedDeltaTime = 1.0f / 60.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::uint64_t frameCount = 0;
};

}  // namespace qb
