// Every key of the preference catalogue reads its documented default on a fresh install, through
// the store and encoding the game uses for it.
#include <functional>

#include <gtest/gtest.h>

#include "PersistFixture.h"
#include "platform/PlayerPrefs.h"
#include "platform/ProtectedPrefs.h"
#include "progress/ArrayPrefs.h"
#include "progress/CPlayerPrefs.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameBackUpDataController.h"
#include "progress/LevelController.h"
#include "progress/Prefs.h"

namespace qb {
namespace {

using Backup = GameBackUpDataController;

// Uses the plain fixture, which opens the stores but starts no controller. StartGame would write
// the first-start settings, and HintCoin, for one, would then read 50 instead of the 0 expected
// here.
class KeyCatalogueTest : public testing::PersistFixture {};

// Goes through the same table twice: first with empty stores, then with unreadable text under each
// key. The order matters, because the second pass fills the stores and the keys are no longer
// absent after it.
TEST_F(KeyCatalogueTest, EveryKeyReadsItsDefaultWhenAbsent) {
    // The accessor inside readsDefault picks its own key; this one is used for the failure message
    // and for planting the unreadable value. Keep the two in step when a key is renamed: a stale
    // name here would still pass the first loop, and the second would plant its text where the
    // accessor does not look.
    struct Case {
        const char* key;
        // Called once per pass, so it must read the store at the time of the call and must not
        // change it in a way that affects the second read.
        std::function<bool()> readsDefault;
    };
    // Where the accessor takes no default, the value expected is the accessor's own, such as 0 for
    // unlocked_level but 1 for current_level. Where the caller passes a default, as with true for
    // music_enabled or -1 for day_action_gift, the check is that this argument comes back. Keys
    // such as game_config have no typed read here, so only their absence is checked. A new key
    // needs a row that reads it the way the game does.
    const std::vector<Case> cases = {
        // Facade keys.
        {"unlocked_world", [] { return Prefs::unlockedWorld() == 0; }},
        {"unlocked_sub_world", [] { return Prefs::unlockedSubWorld() == 0; }},
        {"unlocked_level", [] { return Prefs::unlockedLevel() == 0; }},
        {"current_level", [] { return LevelController::GetCurrentLevel() == 1; }},
        {"level_progress", [] { return Prefs::levelProgress().empty(); }},
        {"level_extra_words_0_0_0", [] { return Prefs::GetLevelExtraWords(0, 0, 0).empty(); }},
        {"levelfinded_extra_words_0_0_0", [] { return Prefs::GetLevelFindedExtraWords(0, 0, 0).empty(); }},
        {"global_extra_words_0_0", [] { return Prefs::GetGlobalExtraWords(0, 0).empty(); }},
        {"total_extra_added", [] { return Prefs::totalExtraAdded() == 0; }},
        {"music_enabled", [] { return CPlayerPrefs::GetBool("music_enabled", true); }},
        {"sound_enabled", [] { return CPlayerPrefs::GetBool("sound_enabled", true); }},
        {"is_guide_Wheel_done", [] { return !CPlayerPrefs::GetBool("is_guide_Wheel_done", false); }},
        {"game_config", [] { return !CPlayerPrefs::HasKey("game_config"); }},
        {"rate_game", [] { return !CPlayerPrefs::GetBool("rate_game", false); }},
        {"remove_ads", [] { return !CPlayerPrefs::GetBool("remove_ads", false); }},
        {"buy_item", [] { return !CPlayerPrefs::GetBool("buy_item", false); }},
        {"android_version", [] { return CPlayerPrefs::GetString("android_version", "1.0") == "1.0"; }},
        {"numof_enter_scene_Main", [] { return CPlayerPrefs::GetInt("numof_enter_scene_Main") == 0; }},
        {"out_game_time", [] { return CPlayerPrefs::GetDouble("out_game_time") == 0.0; }},
        {"day_action_gift", [] { return CPlayerPrefs::GetInt("day_action_gift", -1) == -1; }},
        {"promotes", [] { return !CPlayerPrefs::HasKey("promotes"); }},
        {"com.x_rewarded", [] { return !CPlayerPrefs::GetBool("com.x_rewarded", false); }},
        // Protected-store keys.
        {"pan_word_indexes_v2_0_0_0", [] { return Prefs::GetPanWordIndexes(0, 0, 0).empty(); }},
        {"numhint_used_0_0_0", [] { return Prefs::GetNumHint(0, 0, 0) == 0; }},
        {"HintCoin", [] { return CurrencyHandler::GetHintCoin() == 0; }},
        {"ExtraWordTarget", [] { return CurrencyHandler::GetExtraWordTarget() == 0; }},
        {"ExtraWordSteps", [] { return CurrencyHandler::GetExtraWordStep() == 0; }},
        {"VideoPrizeMount", [] { return CurrencyHandler::GetVideoPrizeMount() == 0; }},
        {"UpdatePrizeMount", [] { return CurrencyHandler::GetUpdatePrizeMount() == 0; }},
        {"DailyTimeInSeconds", [] { return CurrencyHandler::GetDailyTimeInSeconds() == 0; }},
        {"AllowedVideoRewardNum", [] { return CurrencyHandler::GetAllowedVideoRewardNum() == 0; }},
        {"FirstLevelStepScore", [] { return CurrencyHandler::GetFirstLevelStepScore() == 0; }},
        {"FirstLevelStepPrize", [] { return CurrencyHandler::GetFirstLevelStepPrize() == 0; }},
        {"LevelPrizeMount", [] { return CurrencyHandler::GetLevelPrizeMount() == 0; }},
        {"ExtraWordsStackPrize", [] { return CurrencyHandler::GetExtraWordsStackPrize() == 0; }},
        {"Level1StarsCount", [] { return CurrencyHandler::GetLevel1StarsCount() == 0; }},
        {"FirstStoryInitialize", [] { return !CurrencyHandler::GetIsStoryInitialize(); }},
        {"WordStackLevel", [] { return CurrencyHandler::GetWordStackLevels().empty(); }},
        {"UserWordStackScore", [] { return CurrencyHandler::GetUserWordStackScore() == 0; }},
        {"LastLevelCompletedWordStack", [] { return CurrencyHandler::GetLastLevelCompletedWordStack() == 0; }},
        {"CurAppVersion", [] { return CurrencyHandler::GetCurAppVersion().empty(); }},
        {"PlayerReferralId", [] { return CurrencyHandler::GetPlayerReferral().empty(); }},
        {"ReferralPrizeMount", [] { return CurrencyHandler::GetReferralPrizeMount() == 0; }},
        {"PlayerDisplayName", [] { return CurrencyHandler::GetPlayerDisplayName().empty(); }},
        {"UserlastUserExamNumber", [] { return CurrencyHandler::GetUserlastUserExamNumber() == 0; }},
        {"temp", [] { return ProtectedPrefs::GetInt("temp") == 0; }},
        // Backup keys.
        {"IsGameHaveBackUpData_DataBackUp", [] { return !Backup::GetIsGameHaveBackUpData(); }},
        {"Coins_DataBackUp", [] { return Backup::GetCoins() == 0; }},
        {"levelsNumber_DataBackUp", [] { return Backup::GetLevelsNumber() == 0; }},
        {"CurrentLevel_DataBackUp", [] { return Backup::GetCurrentLevel() == 0; }},
        {"PlayerIncurrentLevelScore_DataBackUp", [] { return Backup::GetPlayerIncurrentLevelScore() == 0; }},
        {"AllowedVideoRewardNum_DataBackUp", [] { return Backup::GetAllowedVideoRewardNum() == 0; }},
        {"FindedNormalWordsNum_DataBackUp", [] { return Backup::GetFindedNormalWordsNum() == 0; }},
        {"FindedExtraWordsNum_DataBackUp", [] { return Backup::GetFindedExtraWordsNum() == 0; }},
        {"CurExtraWordProgress_DataBackUp", [] { return Backup::GetCurExtraWordProgress() == 0; }},
        {"LastLevelCompletedNumber_DataBackUp", [] { return Backup::GetLastLevelCompletedNumber() == 0; }},
        {"HasLevelUpReward_DataBackUp", [] { return !Backup::GetHasLevelUpReward(); }},
        {"LastClaimDailyRewardServerTime_DataBackUp", [] { return Backup::GetLastClaimDailyRewardServerTime() == 0; }},
        {"CurAppVersion_DataBackUp", [] { return Backup::GetCurAppVersion().empty(); }},
        // Plain-store keys.
        {"Level.007.StarsCount", [] { return PlayerPrefs::GetInt(Prefs::StarsKey(7)) == 0; }},
        {"StoryLock", [] { return ArrayPrefs::GetBoolArray("StoryLock").empty(); }},
        {"levelScore_DataBackUp", [] { return Backup::GetLevelScore().empty(); }},
        {"levelLock_DataBackUp", [] { return Backup::GetLevelLock().empty(); }},
    };
    // EXPECT rather than ASSERT lets the loop run on after a failure, so one run names each key
    // with a wrong default.
    for (const auto& c : cases) EXPECT_TRUE(c.readsDefault()) << c.key;

    // The same reads give the defaults when the stored values cannot be read.
    for (const auto& c : cases) {
        // The table does not record which store a key belongs to, so the text goes into both; the
        // copy in the store that the accessor does not use has no effect on its read. The text is
        // neither a number nor an encoded array, so typed reads have to fall back.
        ProtectedPrefs::SetString(c.key, "\x01garbage\x02");
        PlayerPrefs::SetString(c.key, "\x01garbage\x02");
    }
    // Back to the values of a new launch. The first pass may have left the unlocked progress
    // cached here, and the second pass would then test the cache instead of the unreadable rows.
    GameState::unlockedWorld = GameState::unlockedSubWord = GameState::unlockedLevel = -1;
    // Keeps messages about the unreadable values away from the previous log sink during the second
    // pass.
    testing::LogCapture quiet;
    for (const auto& c : cases) {
        // A std::string makes the comparisons below compare text; two const char pointers would
        // compare addresses.
        const std::string k = c.key;
        // Keys whose absence is the default are present now; their typed reads are checked above.
        if (k == "game_config" || k == "promotes") continue;
        // Any text is a valid value for these, so the planted one comes back and the check for an
        // empty string would fail. The string key android_version is not skipped: it is read
        // through CPlayerPrefs, which must still answer with the default 1.0.
        if (k == "WordStackLevel" || k == "CurAppVersion" || k == "PlayerReferralId" || k == "PlayerDisplayName" ||
            k == "CurAppVersion_DataBackUp")
            continue;  // plain protected-store strings read back as written
        // An unreadable value must act like a missing one: day_action_gift gives -1, current_level
        // gives 1 and the list reads give empty lists.
        EXPECT_TRUE(c.readsDefault()) << "unreadable " << c.key;
    }
}

}  // namespace
}  // namespace qb
