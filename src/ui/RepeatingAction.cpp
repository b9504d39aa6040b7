/*
 * Runs handlers at intervals measured against times kept in preferences. Both classes store the
 * new time before calling the handlers.
 */
#include "ui/RepeatingAction.h"

#include "progress/CPlayerPrefs.h"
#include "ui/CUtils.h"

namespace qb {

void RepeatingAction::Start() {
    // Backdates the first record: at time 10000 with a rate of 3600 and a first delay of 60 it
    // stores 6460, one full interval before 10060.
    if (!CPlayerPrefs::HasKey(actionName + "_time"))
        CUtils::SetActionTime(actionName, CUtils::GetCurrentTime() - repeatRateSeconds + inTimeSeconds);
    UpdateAction();
}

void RepeatingAction::UpdateAction() {
    if (!CUtils::IsActionAvailable(actionName, repeatRateSeconds, true)) return;
    CUtils::SetActionTime(actionName);
    // Looping over a copy lets a handler change onActionReached.
    auto handlers = onActionReached;
    for (auto& h : handlers)
        if (h) h();
}

void DayAction::Start() {
    int day = static_cast<int>(CUtils::GetCurrentTimeInDays());
    int last = CPlayerPrefs::GetInt(Key(actionName), -1);
    if (day - last < dayInterval) return;
    CPlayerPrefs::SetInt(Key(actionName), day);
    auto handlers = onActionReached;
    for (auto& h : handlers)
        if (h) h();
}

}  // namespace qb
