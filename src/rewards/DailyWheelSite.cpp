/*
 * While it lives on a screen, this component gives the shared daily-reward site two functions: one
 * tells whether a free spin is due, the other records and saves the claim. Both use the one claim
 * time in the game data.
 */
#include "rewards/DailyWheelSite.h"

#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "rewards/DailyClock.h"
#include "rewards/DailyRewardSite.h"

namespace qb {

bool DailyWheelSite::FreeSpinDue(std::int64_t lastClaim, std::int64_t now, std::int64_t period) {
    // The comparison is strict: with a last claim at 1000 and a period of 86400, time 87400 is not
    // yet due and 87401 is. A clock reading below 1 is never due.
    return lastClaim != 0 && now >= 1 && now - lastClaim > period;
}

bool DailyWheelSite::FreeSpinDueNow() {
    const GameDataController* data = GameDataController::instance.get();
    return data && FreeSpinDue(data->lastClaimDailyRewardServerTime, DailyClock::Now(),
                               CurrencyHandler::GetDailyTimeInSeconds());
}

void DailyWheelSite::Awake() {
    DailyRewardSite::Set(
        this, [] { return FreeSpinDueNow(); },
        [] {
            if (GameDataController* data = GameDataController::instance.get()) {
                data->lastClaimDailyRewardServerTime = DailyClock::Now();
                data->Save();
            }
        });
}

void DailyWheelSite::OnDestroy() { DailyRewardSite::Clear(this); }

}  // namespace qb
