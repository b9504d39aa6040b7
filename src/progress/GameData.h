/*
 * Holds one snapshot of the player's progress, with same-named overloads to read and write each
 * field. GameDataController builds one in ToRecord when it saves and copies one into its own
 * fields in FillFromRecord, so changing a record alone does not change the running game. Setters
 * store what they are given; values are brought into range later, on the controller's copies, by
 * FillTables. The coin seal travels beside the record and takes no part in its comparison.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qb {

// The stored progress record. The game works on GameDataController's copies of these fields.
class GameData {
public:
    // True in a loaded record makes SetUp run FirstStart, which replaces the loaded progress and
    // clears the flag before saving.
    bool isGameStartedFirstTime() const { return isGameStartedFirstTime_; }
    void isGameStartedFirstTime(bool v) { isGameStartedFirstTime_ = v; }
    int levelsNumber() const { return levelsNumber_; }
    void levelsNumber(int v) { levelsNumber_ = v; }
    int coins() const { return coins_; }
    void coins(int v) { coins_ = v; }
    int currentLevel() const { return currentLevel_; }
    void currentLevel(int v) { currentLevel_ = v; }
    float playerIncurrentLevelScore() const { return playerIncurrentLevelScore_; }
    void playerIncurrentLevelScore(float v) { playerIncurrentLevelScore_ = v; }
    // The reference points into this record, so copy the table if it must outlive the record or
    // the next set. Its size can differ from levelsNumber; FillTables pads the controller's copy
    // when it is shorter.
    const std::vector<float>& levelScore() const { return levelScore_; }
    void levelScore(std::vector<float> v) { levelScore_ = std::move(v); }
    // True means locked: a first start stores false at index 0 and true for the levels after it.
    const std::vector<bool>& levelLock() const { return levelLock_; }
    void levelLock(std::vector<bool> v) { levelLock_ = std::move(v); }
    int allowedVideoRewardNum() const { return allowedVideoRewardNum_; }
    void allowedVideoRewardNum(int v) { allowedVideoRewardNum_ = v; }
    int findedNormalWordsNum() const { return findedNormalWordsNum_; }
    void findedNormalWordsNum(int v) { findedNormalWordsNum_ = v; }
    int findedExtraWordsNum() const { return findedExtraWordsNum_; }
    void findedExtraWordsNum(int v) { findedExtraWordsNum_ = v; }
    int curExtraWordProgress() const { return curExtraWordProgress_; }
    void curExtraWordProgress(int v) { curExtraWordProgress_ = v; }
    int lastLevelCompletedNumber() const { return lastLevelCompletedNumber_; }
    void lastLevelCompletedNumber(int v) { lastLevelCompletedNumber_ = v; }
    std::int64_t lastClaimDailyRewardServerTime() const { return lastClaimDailyRewardServerTime_; }
    void lastClaimDailyRewardServerTime(std::int64_t v) { lastClaimDailyRewardServerTime_ = v; }
    bool hasLevelUpReward() const { return hasLevelUpReward_; }
    void hasLevelUpReward(bool v) { hasLevelUpReward_ = v; }
    const std::string& curAppVersion() const { return curAppVersion_; }
    void curAppVersion(std::string v) { curAppVersion_ = std::move(v); }

    // Both tables are compared entry by entry, and a NaN score makes a record unequal even to
    // itself.
    bool operator==(const GameData&) const = default;

private:
    bool isGameStartedFirstTime_ = false;
    int levelsNumber_ = 0;
    int coins_ = 0;
    // Level numbers start at 1, so an unset 0 becomes 1 once FillFromRecord has run.
    int currentLevel_ = 0;
    float playerIncurrentLevelScore_ = 0;
    std::vector<float> levelScore_;
    std::vector<bool> levelLock_;
    int allowedVideoRewardNum_ = 0;
    int findedNormalWordsNum_ = 0;
    int findedExtraWordsNum_ = 0;
    int curExtraWordProgress_ = 0;
    int lastLevelCompletedNumber_ = 0;
    std::int64_t lastClaimDailyRewardServerTime_ = 0;
    bool hasLevelUpReward_ = false;
    std::string curAppVersion_;
};

}  // namespace qb
