#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Routine.h"

namespace qb {

// The games service the game posts its total score to. On this platform it is the game's own
// server: signing in registers (or checks) the player's account there.
class GamesService {
public:
    static bool IsSignedIn();
    static Routine SignIn(std::function<void(bool)> done);
    static Routine ReportScore(std::int64_t score, const std::string& leaderboard, std::function<void(bool)> done);
};

}  // namespace qb
