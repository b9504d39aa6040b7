#pragma once
#include <cstdint>

#include "platform/core/Component.h"

namespace qb {

// Offers the daily wheel on a screen other than the map (the word-stack mode). Its free spin is
// ready once the daily period has passed since the last claim: the map's rule and the map's claim
// record, so the day's free spin is had in one place or the other, never in both.
class DailyWheelSite : public Component {
public:
    // A day (the stored period) has passed since the last claim. Before the first claim time is
    // recorded (the first visit to the map starts the period) nothing is due.
    static bool FreeSpinDue(std::int64_t lastClaim, std::int64_t now, std::int64_t period);
    static bool FreeSpinDueNow();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qb
