#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace qb {

// Fires its handlers every `repeatRateSeconds`, the first time `inTimeSeconds` after the very
// first start; the last firing is kept in the preference store, so the rhythm survives restarts.
class RepeatingAction : public Component {
public:
    std::string actionName;
    int repeatRateSeconds = 1;
    int inTimeSeconds = 0;
    std::vector<std::function<void()>> onActionReached;

    void Start() override;
    void UpdateAction();
};

// Fires its handlers at most once every `dayInterval` days (day numbers of the local clock).
class DayAction : public Component {
public:
    int dayInterval = 1;
    std::string actionName;
    std::vector<std::function<void()>> onActionReached;

    void Start() override;
    static std::string Key(const std::string& action) { return "day_action_" + action; }
};

}  // namespace qb
