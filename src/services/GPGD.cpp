/*
 * Signs the player in and posts the total score as one chain: LogIn waits for GamesService, then
 * calls OnAddScoreToLeaderBorad, which sends PlayerTotalScore. The caller's callback travels along
 * the chain and is answered at its end.
 */
#include "services/GPGD.h"

#include <cmath>

#include "platform/Log.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "services/GamesService.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

void GPGD::Awake() {
    if (!instance) instance = this;
}

void GPGD::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

std::int64_t GPGD::TotalScore(float levelScore, int wordStackScore) {
    float sum = levelScore + static_cast<float>(wordStackScore);
    // Under the default rounding mode 10.5 gives 10 and 11.5 gives 12. A float holds whole numbers
    // exactly only up to 16777216, so larger totals can lose single points.
    return static_cast<std::int64_t>(std::nearbyint(sum));
}

std::int64_t GPGD::PlayerTotalScore() {
    GameDataController* data = GameDataController::instance.get();
    return TotalScore(data ? data->UserTotalScore() : 0.0f, CurrencyHandler::GetUserWordStackScore());
}

void GPGD::LogIn(std::function<void(bool)> then) {
    // The answer comes later, when this component may be gone; the handle then yields null and the
    // score is not posted.
    Handle<GPGD> self(this);
    StartRoutine(GamesService::SignIn([self, then = std::move(then)](bool ok) {
        GPGD* g = self.get();
        if (!ok) {
            Log::Info("Login failed");
            if (then) then(false);
            return;
        }
        Log::Info("Login Sucess");
        if (g)
            g->OnAddScoreToLeaderBorad(then);
        else if (then)
            then(true);
    }));
}

void GPGD::OnAddScoreToLeaderBorad(std::function<void(bool)> then) {
    if (!GamesService::IsSignedIn()) {
        if (then) then(false);
        return;
    }
    StartRoutine(GamesService::ReportScore(PlayerTotalScore(), leaderboard, [then = std::move(then)](bool ok) {
        Log::Info(ok ? "Update Score Success" : "Update Score Fail");
        // The callback tells whether the player is signed in, not whether the score arrived, so a
        // failed post still answers true.
        if (then) then(true);
    }));
}

void GPGD::OnShowLeaderBoard() {
    // The table opens at once with its loading indicator; it signs in, posts the score and says
    // so in the window when the server cannot be reached.
    if (DialogController* d = DialogController::instance.get()) d->ShowDialog(leaderboardDialog, dialogShow);
}

}  // namespace qb
