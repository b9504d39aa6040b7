/*
 * Gives typed access to named values in the protected store, reports a coin balance that fails its
 * seal, and fills in starting values. The accessors keep no copies, so each call goes to the
 * store. Start defers the filling to the end of the frame through a routine.
 */
#include "progress/CurrencyHandler.h"

#include "platform/Log.h"
#include "platform/ProtectedPrefs.h"
#include "progress/CoinSeal.h"
#include "progress/GameDataController.h"

namespace qb {

// Each use defines a getter, reading 0 when the key is absent, and its setter. The two arguments
// are separate because the stored key can differ from the method name: ExtraWordStep is kept under
// "ExtraWordSteps". Renaming a key string would orphan values already saved.
#define QB_INT_PREF(Name, Key)                                                  \
    int CurrencyHandler::Get##Name() { return ProtectedPrefs::GetInt(Key, 0); } \
    void CurrencyHandler::Set##Name(int v) { ProtectedPrefs::SetInt(Key, v); }

QB_INT_PREF(HintCoin, "HintCoin")
QB_INT_PREF(ExtraWordTarget, "ExtraWordTarget")
QB_INT_PREF(ExtraWordStep, "ExtraWordSteps")
QB_INT_PREF(VideoPrizeMount, "VideoPrizeMount")
QB_INT_PREF(UpdatePrizeMount, "UpdatePrizeMount")
QB_INT_PREF(DailyTimeInSeconds, "DailyTimeInSeconds")
QB_INT_PREF(AllowedVideoRewardNum, "AllowedVideoRewardNum")
QB_INT_PREF(FirstLevelStepScore, "FirstLevelStepScore")
QB_INT_PREF(FirstLevelStepPrize, "FirstLevelStepPrize")
QB_INT_PREF(LevelPrizeMount, "LevelPrizeMount")
QB_INT_PREF(ExtraWordsStackPrize, "ExtraWordsStackPrize")
QB_INT_PREF(Level1StarsCount, "Level1StarsCount")
QB_INT_PREF(UserWordStackScore, "UserWordStackScore")
QB_INT_PREF(LastLevelCompletedWordStack, "LastLevelCompletedWordStack")
#undef QB_INT_PREF

bool CurrencyHandler::GetIsStoryInitialize() { return ProtectedPrefs::GetBool("FirstStoryInitialize", false); }
void CurrencyHandler::SetIsStoryInitialize(bool v) { ProtectedPrefs::SetBool("FirstStoryInitialize", v); }
std::string CurrencyHandler::GetWordStackLevels() { return ProtectedPrefs::GetString("WordStackLevel"); }
void CurrencyHandler::SetWordStackLevels(std::string_view v) { ProtectedPrefs::SetString("WordStackLevel", v); }
std::string CurrencyHandler::GetCurAppVersion() { return ProtectedPrefs::GetString("CurAppVersion"); }
void CurrencyHandler::SetCurAppVersion(std::string_view v) { ProtectedPrefs::SetString("CurAppVersion", v); }
std::string CurrencyHandler::GetPlayerReferral() { return ProtectedPrefs::GetString("PlayerReferralId"); }
int CurrencyHandler::GetReferralPrizeMount() { return ProtectedPrefs::GetInt("ReferralPrizeMount", 0); }
std::string CurrencyHandler::GetPlayerDisplayName() { return ProtectedPrefs::GetString("PlayerDisplayName"); }
int CurrencyHandler::GetUserlastUserExamNumber() { return ProtectedPrefs::GetInt("UserlastUserExamNumber", 0); }

// True only when progress is loaded and its balance fails the seal.
bool CurrencyHandler::Alert() {
    GameDataController* gdc = GameDataController::instance.get();
    if (!gdc) return false;  // no progress loaded: nothing to protect
    if (CoinSeal::Matches(gdc->coins, gdc->coinSeal)) return false;
    // These outlive the call, so a balance is logged once however often it is checked in a row.
    // Failing balances of 500, 500 and 600 give two warnings; the result is true all three times.
    static int reportedCoins = 0;
    static bool reported = false;
    if (!reported || reportedCoins != gdc->coins) {
        Log::Warning("Coin balance " + std::to_string(gdc->coins) + " does not match its seal; prizes are withheld");
        reported = true;
        reportedCoins = gdc->coins;
    }
    return true;
}

void CurrencyHandler::RunStartTask() {
    // Zero stands for a step never set, as it is what the getter gives for an absent key. Storing
    // 1 keeps this block from running at the next start, so a target changed later is not reset to
    // 5.
    if (GetExtraWordStep() == 0) {
        SetExtraWordStep(1);
        SetExtraWordTarget(5);
        if (auto* gdc = GameDataController::instance.get())
            gdc->Save();
        else
            ProtectedPrefs::Save();
    }
    // Outside the first-run block, so every run brings the amount back to 30, writing only when it
    // differs.
    if (GetVideoPrizeMount() != 30) SetVideoPrizeMount(30);
}

namespace {
Routine StartTask() {
    // Waits out the current frame before the defaults are checked, so a data controller that
    // appears during it can still be found for the save.
    co_await EndOfFrame();
    CurrencyHandler::RunStartTask();
}
}  // namespace

void CurrencyHandler::Start() { StartRoutine(StartTask()); }

}  // namespace qb
