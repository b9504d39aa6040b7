/*
 * Forwards sign-in and score posting to ServerSession, adding the current level to each score; the
 * leaderboard name is ignored.
 */
#include "services/GamesService.h"

#include <memory>

#include "progress/GameDataController.h"
#include "services/ServerSession.h"

namespace qb {

bool GamesService::IsSignedIn() { return ServerSession::SignedIn(); }

Routine GamesService::SignIn(std::function<void(bool)> done) { return ServerSession::SignIn(std::move(done)); }

Routine GamesService::ReportScore(std::int64_t score, const std::string&, std::function<void(bool)> done) {
    GameDataController* data = GameDataController::instance.get();
    // Without loaded progress the score is posted with level 0.
    int level = data ? data->currentLevel : 0;
    return ServerSession::PostScore(score, level, [done = std::move(done)](std::optional<std::int64_t> rank) {
        // Receiving a rank is what counts as success.
        if (done) done(rank.has_value());
    });
}

}  // namespace qb
