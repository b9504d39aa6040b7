#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "wordstack/LevelData.h"
#include "wordstack/LevelSaveData.h"
#include "wordstack/ModeSettings.h"
#include "wordstack/SaveManager.h"

namespace qb::wordstack {

// The word-stack mode around the board: packs and level files, the extra-word dictionary, the
// player's progress and the mode's economy (hints, extra-word and level rewards, score).
class GameManager_ : public Component, public ISaveable {
public:
    static inline Handle<GameManager_> instance;

    ModeSettings settings;
    std::vector<PackInfo> packInfos;
    std::unordered_set<std::string> extraWords;
    WordStackProgress progress;
    int activePackIndex = -1;
    int activeLevelIndex = -1;
    // Why the pack list could not be read (shown on the main screen); empty when it was.
    std::string contentError;
    std::filesystem::path assetsDir;

    // Screens and board listen here.
    std::function<void(PackInfo&, LevelData&, LevelSaveData&)> onLevelStarted;
    std::function<void(int amount, Vec3 from, float delay)> onCoinsAnimate;
    std::function<void()> onExtraWordsChanged;
    std::function<void()> onShowExtraWords;
    std::function<void()> onProgressChanged;
    // The game's ad layer: a rewarded video (its result handed to the callback) and an interstitial.
    std::function<void(std::function<void(bool)>)> showRewardedVideo;
    std::function<void()> showInterstitial;
    // The board performs a hint kind; false when it has nothing to hint.
    std::function<bool(const std::string& hintId)> performHint;

    // Reads settings, packs and dictionary from the assets folder, then the stored progress.
    void Load(const std::filesystem::path& assets);
    // Restores the "game_manager" member; false (and the first-start state) when there is none.
    bool LoadSave();
    bool LoadSave(const nlohmann::json& member);

    int LastCompletedLevel() const { return progress.LastCompletedLevel; }
    int LevelCount() const;
    bool GetPackAndLevel(int levelNumber, PackInfo*& pack, LevelData*& level);
    LevelSaveData& GetLevelSaveData(int levelNumber);
    bool IsLevelLocked(int levelNumber) const { return levelNumber > progress.LastCompletedLevel + 1; }
    // Levels of the pack completed so far.
    int CompletedInPack(const PackInfo& pack) const;
    // The level the main screen's play button starts (1-based).
    int NextLevelNumber() const { return progress.LastCompletedLevel + 1; }

    bool StartLevel(int packIndex, int levelIndex);
    // The main screen's play button: the level after the last completed one.
    bool StartNextLevel();
    // The next level after the one being played.
    bool StartLevelAfterCurrent();
    PackInfo* ActivePack();
    LevelData* ActiveLevel();

    // True when the level advanced the progress; a completed level's board and hints are dropped.
    bool LevelCompleted(int levelNumber);
    bool IsExtraWord(const std::string& word) const { return extraWords.count(word) > 0; }
    void LevelWordFound(const std::string& word);
    void ExtraWordFound(const std::string& word);

    HintInfo* GetHintInfo(const std::string& hintId);
    static int HintPrice(const std::string& hintId, int hintCoin);
    int HintPrice(const std::string& hintId) const;
    bool CanUseHint(const HintInfo& hint, bool& useCoins) const;
    // Performs a hint on the board and charges its price; false when refused or unaffordable.
    bool UseHint(const std::string& hintId);
    void AddHint(const std::string& hintId, int amount);
    // The coins a completed level pays.
    static int LevelReward();
    // Credits the amount (when the coin check passes) and lets the coins fly to the counter.
    bool AddCoinsAnimate(int amount, Vec3 from, float startDelay);
    // Credits coins that the counter takes in only as they land (FlyCoins).
    bool CreditAnimated(int amount);
    // Coins already credited fly from a point to the counter.
    void FlyCoins(int amount, Vec3 from, float startDelay);
    // The coins the last completed level paid (credited with its completion; 0 when none).
    int lastLevelReward = 0;
    // Every coin credit of the mode: made only while the game's coin check passes.
    static bool CreditCoins(int amount);
    static void AddScore(int letters);
    // The video offer's watch button; the coins are paid by VideoAdsPrize.
    void WatchVideoForCoins();
    // A watched video pays "VideoPrizeMount" coins; a failed one pays nothing.
    void VideoAdsPrize(bool success);
    void ShowInterstitial();
    // The wheel button: the daily wheel's window (free once a day, then one spin for a video).
    void SpinWheelPrize();
    bool VideoAvailable() const { return static_cast<bool>(showRewardedVideo); }

    // The manager's member and the whole record, written now.
    std::string SaveId() const override { return "game_manager"; }
    nlohmann::json Save() override;
    void SaveNow();

    void Awake() override;
    void OnDestroy() override;

private:
    bool loaded_ = false;
};

}  // namespace qb::wordstack
