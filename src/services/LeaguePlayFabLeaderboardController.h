#pragma once
#include "services/PlayFabLeaderboardController.h"

namespace qb {

// The league panel: the player's group of the week with its promotion and demotion places, the
// tier and the time left until the week ends.
class LeaguePlayFabLeaderboardController : public PlayFabLeaderboardController {
public:
    // Tier names, lowest first.
    static const std::vector<std::string>& TierNames();
    // The time left in words, e.g. "3 أيام و4 ساعات" (digits are made Arabic-Indic on the label).
    static std::string TimeLeftText(std::int64_t seconds);

protected:
    Routine Load() override;
};

}  // namespace qb
