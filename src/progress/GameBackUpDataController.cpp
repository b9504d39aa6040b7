/*
 * Moves progress values between callers and their suffixed preference keys, keeping no state of
 * its own. GameDataController::Persist calls the setters and commits before it writes the save
 * file; FillFromBackup calls the getters when that file is missing, cannot be decoded or is older.
 * Nothing is range-checked here: FillFromBackup hands the level count, tables and counters to
 * FillTables for that. A new value needs its setter call in Persist and its getter call in
 * FillFromBackup, or a restore loses it.
 */
#include "progress/GameBackUpDataController.h"

#include "platform/ProtectedPrefs.h"
#include "progress/ArrayPrefs.h"

namespace qb {

// Persist stages this flag in the same transaction as the values, so finding it true at start
// means a backup was committed with it. Set alone, it would make SetUp restore zeros and empty
// tables when there is no save file.
void GameBackUpDataController::SetIsGameHaveBackUpData(bool value) {
    ProtectedPrefs::SetBool(kIsGameHaveBackUpData, value);
}
bool GameBackUpDataController::GetIsGameHaveBackUpData() { return ProtectedPrefs::GetBool(kIsGameHaveBackUpData); }
void GameBackUpDataController::SetCoins(int value) { ProtectedPrefs::SetInt(kCoins, value); }
int GameBackUpDataController::GetCoins() { return ProtectedPrefs::GetInt(kCoins); }
void GameBackUpDataController::SetLevelsNumber(int value) { ProtectedPrefs::SetInt(kLevelsNumber, value); }
// A lost count reads as 0, and FillFromBackup then takes the longer table's size: with 5 scores
// and 3 locks the count becomes 5, and two locked entries are added.
int GameBackUpDataController::GetLevelsNumber() { return ProtectedPrefs::GetInt(kLevelsNumber); }
void GameBackUpDataController::SetLevelScore(std::span<const float> value) {
    ArrayPrefs::SetFloatArray(kLevelScore, value);
}
std::vector<float> GameBackUpDataController::GetLevelScore() { return ArrayPrefs::GetFloatArray(kLevelScore); }
// vector<bool> packs its entries as bits, so it cannot be passed as a span the way the scores are.
void GameBackUpDataController::SetLevelLock(const std::vector<bool>& value) {
    ArrayPrefs::SetBoolArray(kLevelLock, value);
}
std::vector<bool> GameBackUpDataController::GetLevelLock() { return ArrayPrefs::GetBoolArray(kLevelLock); }
void GameBackUpDataController::SetCurrentLevel(int value) { ProtectedPrefs::SetInt(kCurrentLevel, value); }
// Level numbers start at 1, so the 0 of a missing key is raised to 1 by FillTables during a
// restore.
int GameBackUpDataController::GetCurrentLevel() { return ProtectedPrefs::GetInt(kCurrentLevel); }
void GameBackUpDataController::SetPlayerIncurrentLevelScore(float value) {
    ProtectedPrefs::SetFloat(kPlayerIncurrentLevelScore, value);
}
float GameBackUpDataController::GetPlayerIncurrentLevelScore() {
    return ProtectedPrefs::GetFloat(kPlayerIncurrentLevelScore);
}
void GameBackUpDataController::SetAllowedVideoRewardNum(int value) {
    ProtectedPrefs::SetInt(kAllowedVideoRewardNum, value);
}
int GameBackUpDataController::GetAllowedVideoRewardNum() { return ProtectedPrefs::GetInt(kAllowedVideoRewardNum); }
void GameBackUpDataController::SetFindedNormalWordsNum(int value) {
    ProtectedPrefs::SetInt(kFindedNormalWordsNum, value);
}
int GameBackUpDataController::GetFindedNormalWordsNum() { return ProtectedPrefs::GetInt(kFindedNormalWordsNum); }
void GameBackUpDataController::SetFindedExtraWordsNum(int value) {
    ProtectedPrefs::SetInt(kFindedExtraWordsNum, value);
}
int GameBackUpDataController::GetFindedExtraWordsNum() { return ProtectedPrefs::GetInt(kFindedExtraWordsNum); }
void GameBackUpDataController::SetCurExtraWordProgress(int value) {
    ProtectedPrefs::SetInt(kCurExtraWordProgress, value);
}
int GameBackUpDataController::GetCurExtraWordProgress() { return ProtectedPrefs::GetInt(kCurExtraWordProgress); }
void GameBackUpDataController::SetLastLevelCompletedNumber(int value) {
    ProtectedPrefs::SetInt(kLastLevelCompletedNumber, value);
}
int GameBackUpDataController::GetLastLevelCompletedNumber() {
    return ProtectedPrefs::GetInt(kLastLevelCompletedNumber);
}
void GameBackUpDataController::SetHasLevelUpReward(bool value) { ProtectedPrefs::SetBool(kHasLevelUpReward, value); }
bool GameBackUpDataController::GetHasLevelUpReward() { return ProtectedPrefs::GetBool(kHasLevelUpReward); }
void GameBackUpDataController::SetLastClaimDailyRewardServerTime(std::int64_t value) {
    ProtectedPrefs::SetLong(kLastClaimDailyRewardServerTime, value);
}
std::int64_t GameBackUpDataController::GetLastClaimDailyRewardServerTime() {
    return ProtectedPrefs::GetLong(kLastClaimDailyRewardServerTime);
}
void GameBackUpDataController::SetCurAppVersion(std::string_view value) {
    ProtectedPrefs::SetString(kCurAppVersion, value);
}
std::string GameBackUpDataController::GetCurAppVersion() { return ProtectedPrefs::GetString(kCurAppVersion); }
// The seal must be staged together with the coins it was made for. HealCoinSeal takes the backup
// balance back after checking it against this seal, so a mismatched pair is refused.
void GameBackUpDataController::SetCoinSeal(std::string_view value) { ProtectedPrefs::SetString(kCoinSeal, value); }
std::string GameBackUpDataController::GetCoinSeal() { return ProtectedPrefs::GetString(kCoinSeal); }
// Persist raises the number before each attempt. If the commit succeeds but the file write fails,
// the backup holds 8 and the file 7, and the next SetUp restores from the backup; on equal numbers
// the file wins.
void GameBackUpDataController::SetSaveGeneration(std::int64_t value) {
    ProtectedPrefs::SetLong(kSaveGeneration, value);
}
std::int64_t GameBackUpDataController::GetSaveGeneration() { return ProtectedPrefs::GetLong(kSaveGeneration); }

}  // namespace qb
