#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

// Signs the player in to the games service and posts the total score to its leaderboard; the
// leaderboard button opens the in-game table, which does the same before it shows its rows.
class GPGD : public Component {
public:
    static inline Handle<GPGD> instance;
    std::string leaderboard = "quillet_total_score";
    DialogType noInternet = DialogType::NoInternet;
    DialogShow dialogShow = DialogShow::REPLACE_CURRENT;
    DialogType leaderboardDialog = DialogType::LeaderBoard;

    void Awake() override;
    void OnDestroy() override;

    void LogIn(std::function<void(bool)> then = nullptr);
    void OnShowLeaderBoard();
    void OnAddScoreToLeaderBorad(std::function<void(bool)> then = nullptr);
    void OnLogOut() {}

    // The number posted: the level score and the word-stack score added in single precision and
    // rounded to the nearest integer, halves to even.
    static std::int64_t TotalScore(float levelScore, int wordStackScore);
    // The total of the saved progress.
    static std::int64_t PlayerTotalScore();
};

}  // namespace qb
