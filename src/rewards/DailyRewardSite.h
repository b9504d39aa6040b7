#pragma once
#include <functional>

namespace qb {

// What the daily wheel knows of the screen that offers the daily reward (the level map): whether a
// reward is waiting, and how to record a claim. The map sets both while it exists.
struct DailyRewardSite {
    static inline std::function<bool()> hasReward;
    static inline std::function<void()> setCurrentTimeToDailyPrize;
};

}  // namespace qb
