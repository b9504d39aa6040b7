/*
 * Names the preference keys of the progress backup and gives typed static access to them. The
 * shared suffix holds the set together: GameDataController::StoredRows uses IsBackupKey to leave
 * these rows out of the copy of the database kept in the save file. At start three values steer
 * the recovery: the flag tells whether a backup exists, the generation whether it is newer than
 * the file, and the seal whether its balance can replace one that fails its own seal.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// The backup of the save file in the preference stores: scalars in the protected store, the two
// level tables in the plain store as encoded arrays. A missing key reads as 0, false, "" or empty.
// Setters only stage the value; GameDataController::Save commits them all in one transaction.
class GameBackUpDataController {
public:
    // The strings, not the constant names, identify stored data: after a change, values already
    // written under the old string read as missing. A new key must keep the suffix, or StoredRows
    // would also copy its row into the save file.
    static constexpr const char* kIsGameHaveBackUpData = "IsGameHaveBackUpData_DataBackUp";
    static constexpr const char* kCoins = "Coins_DataBackUp";
    static constexpr const char* kLevelsNumber = "levelsNumber_DataBackUp";
    // Entry i of both level tables belongs to level i + 1, so the score and the lock of level 1
    // are at index 0.
    static constexpr const char* kLevelScore = "levelScore_DataBackUp";
    static constexpr const char* kLevelLock = "levelLock_DataBackUp";
    static constexpr const char* kCurrentLevel = "CurrentLevel_DataBackUp";
    static constexpr const char* kPlayerIncurrentLevelScore = "PlayerIncurrentLevelScore_DataBackUp";
    // CurrencyHandler has its own allowance setting, written at first start without the suffix.
    // The two are separate rows, which is why ResetAllowedVideoRewardNum sets both to 3.
    static constexpr const char* kAllowedVideoRewardNum = "AllowedVideoRewardNum_DataBackUp";
    static constexpr const char* kFindedNormalWordsNum = "FindedNormalWordsNum_DataBackUp";
    static constexpr const char* kFindedExtraWordsNum = "FindedExtraWordsNum_DataBackUp";
    static constexpr const char* kCurExtraWordProgress = "CurExtraWordProgress_DataBackUp";
    static constexpr const char* kLastLevelCompletedNumber = "LastLevelCompletedNumber_DataBackUp";
    static constexpr const char* kHasLevelUpReward = "HasLevelUpReward_DataBackUp";
    static constexpr const char* kLastClaimDailyRewardServerTime = "LastClaimDailyRewardServerTime_DataBackUp";
    static constexpr const char* kCurAppVersion = "CurAppVersion_DataBackUp";
    // The stored text says CoinsSeal while the constant says CoinSeal; keep the text as it is,
    // since existing backups are found by it.
    static constexpr const char* kCoinSeal = "CoinsSeal_DataBackUp";
    static constexpr const char* kSaveGeneration = "SaveGeneration_DataBackUp";

    // True for the keys above (all end in "_DataBackUp").
    static bool IsBackupKey(std::string_view key) { return key.ends_with("_DataBackUp"); }

    static void SetIsGameHaveBackUpData(bool value);
    static bool GetIsGameHaveBackUpData();
    static void SetCoins(int value);
    static int GetCoins();
    static void SetLevelsNumber(int value);
    static int GetLevelsNumber();
    // The span lets the caller's vector be read without copying it for the call.
    static void SetLevelScore(std::span<const float> value);
    static std::vector<float> GetLevelScore();
    static void SetLevelLock(const std::vector<bool>& value);
    static std::vector<bool> GetLevelLock();
    static void SetCurrentLevel(int value);
    static int GetCurrentLevel();
    static void SetPlayerIncurrentLevelScore(float value);
    static float GetPlayerIncurrentLevelScore();
    static void SetAllowedVideoRewardNum(int value);
    static int GetAllowedVideoRewardNum();
    static void SetFindedNormalWordsNum(int value);
    static int GetFindedNormalWordsNum();
    static void SetFindedExtraWordsNum(int value);
    static int GetFindedExtraWordsNum();
    static void SetCurExtraWordProgress(int value);
    static int GetCurExtraWordProgress();
    static void SetLastLevelCompletedNumber(int value);
    static int GetLastLevelCompletedNumber();
    static void SetHasLevelUpReward(bool value);
    static bool GetHasLevelUpReward();
    static void SetLastClaimDailyRewardServerTime(std::int64_t value);
    static std::int64_t GetLastClaimDailyRewardServerTime();
    static void SetCurAppVersion(std::string_view value);
    static std::string GetCurAppVersion();
    static void SetCoinSeal(std::string_view value);
    static std::string GetCoinSeal();
    static void SetSaveGeneration(std::int64_t value);
    static std::int64_t GetSaveGeneration();
};

}  // namespace qb
