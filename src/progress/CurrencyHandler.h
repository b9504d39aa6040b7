#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace qb {

// Economy settings and small player values in the protected store, plus the coin tamper check.
// Every getter gives 0, false or "" when its key is absent; every setter writes at once.
class CurrencyHandler : public Component {
public:
    static int GetHintCoin();
    static void SetHintCoin(int v);
    static int GetExtraWordTarget();
    static void SetExtraWordTarget(int v);
    static int GetExtraWordStep();
    static void SetExtraWordStep(int v);
    static int GetVideoPrizeMount();
    static void SetVideoPrizeMount(int v);
    static int GetUpdatePrizeMount();
    static void SetUpdatePrizeMount(int v);
    static int GetDailyTimeInSeconds();
    static void SetDailyTimeInSeconds(int v);
    static int GetAllowedVideoRewardNum();
    static void SetAllowedVideoRewardNum(int v);
    static int GetFirstLevelStepScore();
    static void SetFirstLevelStepScore(int v);
    static int GetFirstLevelStepPrize();
    static void SetFirstLevelStepPrize(int v);
    static int GetLevelPrizeMount();
    static void SetLevelPrizeMount(int v);
    static int GetExtraWordsStackPrize();
    static void SetExtraWordsStackPrize(int v);
    static int GetLevel1StarsCount();
    static void SetLevel1StarsCount(int v);
    static bool GetIsStoryInitialize();
    static void SetIsStoryInitialize(bool v);
    static std::string GetWordStackLevels();
    static void SetWordStackLevels(std::string_view v);
    static int GetUserWordStackScore();
    static void SetUserWordStackScore(int v);
    static int GetLastLevelCompletedWordStack();
    static void SetLastLevelCompletedWordStack(int v);
    static std::string GetCurAppVersion();
    static void SetCurAppVersion(std::string_view v);
    static std::string GetPlayerReferral();
    static int GetReferralPrizeMount();
    static std::string GetPlayerDisplayName();
    static int GetUserlastUserExamNumber();

    // The coin tamper check: true when the balance does not match its seal, i.e. it was changed
    // outside the game (the save file or the backup keys edited by hand). Prizes are withheld then.
    // The seal is a keyed digest of the balance (CoinSeal) stored with it in the save file and in the
    // backup; CurrencyController renews it on every balance change made while the seal still holds.
    static bool Alert();

    // The start task's work: repairs a missing extra-word step (with its target, then saves) and puts
    // the video prize back to 30.
    static void RunStartTask();

    void Start() override;  // runs RunStartTask after the end of the first frame
};

}  // namespace qb
