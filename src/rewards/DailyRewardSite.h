#pragma once
#include <functional>

namespace qb {

// What the daily wheel knows of the screen that offers the daily reward (the level map, or the
// word-stack mode): whether a reward is waiting, and how to record a claim. The screen sets both
// while it exists; `owner` says which one did, so a screen going away clears only its own.
struct DailyRewardSite {
    static inline std::function<bool()> hasReward;
    static inline std::function<void()> setCurrentTimeToDailyPrize;
    static inline const void* owner = nullptr;

    static void Set(const void* who, std::function<bool()> has, std::function<void()> claim) {
        owner = who;
        hasReward = std::move(has);
        setCurrentTimeToDailyPrize = std::move(claim);
    }
    static void Clear(const void* who) {
        if (owner != who) return;
        owner = nullptr;
        hasReward = nullptr;
        setCurrentTimeToDailyPrize = nullptr;
    }
};

}  // namespace qb
