#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Signal.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "progress/GameData.h"

namespace qb {

// Owner of the player's progress. The public fields are the working copy every other part of the
// game reads and changes, followed by Save(). Save stages the whole record as the backup keys and
// commits them with every other pending preference in one transaction (the commit point), then
// writes the save file atomically. Both carry a save generation: after a crash between the two the
// next start sees the backup is newer and takes it. Inside a SaveBatch (every frame is one) the
// saves of an action become one.
//
// A save that fails (full disk, read-only folder) keeps everything pending, is reported once
// (onSaveTrouble(true)) and is retried with a growing delay; onSaveTrouble(false) follows the
// first save that works again.
//
// As a component it becomes the process-wide instance on Awake (a second one removes itself),
// survives scene changes, runs SetUp on the engine's data folder and, one frame later, the
// level-count check. Tests call SetUp directly.
class GameDataController : public Component {
public:
    static inline Handle<GameDataController> instance;

    // Number of levels of world 0, sub-world 0 the game ships; 420 until the level source is wired.
    static inline std::function<int()> levelCountSource;
    // Version text recorded at first start and restore.
    static inline std::string appVersion = QB_VERSION;

    // Working copy.
    bool isGameStartedFirstTime = false;
    int levelsNumber = 0;
    int coins = 0;
    int currentLevel = 0;
    float playerIncurrentLevelScore = 0;
    std::vector<float> levelScore;
    std::vector<bool> levelLock;
    int allowedVideoRewardNum = 0;
    int findedNormalWordsNum = 0;
    int findedExtraWordsNum = 0;
    int curExtraWordProgress = 0;
    int lastLevelCompletedNumber = 0;
    std::int64_t lastClaimDailyRewardServerTime = 0;
    bool hasLevelUpReward = false;
    std::string curAppVersion;
    // Keyed digest of `coins` (CoinSeal), kept with it; only CurrencyController renews it.
    std::string coinSeal;

    // The record last loaded or created; the staging record of the file.
    std::optional<GameData> data;

    // Where the online checks go; the scenes point them at the game's server before anything asks.
    std::string updateUrl = "https://quillet.example/utility/appversion.txt";
    std::string networkStatusUrl = "https://www.google.com/";
    std::string serverTimeUrl = "https://quillet.example/utility/gettime.php";
    std::string examUrl;
    int lastUserExamNumber = 0;  // the daily exam last entered

    // How the last SetUp found the progress.
    enum class Origin { None, File, Backup, FirstStart };
    Origin origin = Origin::None;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Seconds of a steady clock; tests step their own.
    static inline std::function<double()> clock;
    static inline Signal<bool> onSaveTrouble;
    bool saveFailing() const { return saveFailing_; }
    std::int64_t generation() const { return generation_; }

    // Load the save file, or restore it from the backup, or perform the first start. A save file
    // that exists but cannot be read is first moved aside as "jsadhjfsdf.dat.unreadable".
    void SetUp(const std::filesystem::path& dataDir);

    void Save();
    // Reads the save file into `data`; false (and `data` unchanged) when missing or unreadable.
    bool Load();
    void CheckLevelsNumberChange();
    // Index of the last unlocked level plus one; 1 when none is unlocked.
    int LastLevel() const;
    float UserTotalScore() const;
    void ResetAllowedVideoRewardNum();

    const std::filesystem::path& dataDir() const { return dataDir_; }
    std::filesystem::path SaveFilePath() const;
    static int LevelCount();

    // The working copy as a record (what Save writes).
    GameData ToRecord() const;

    // The working copy as a launch fills it, writing nothing: from a save record, from the backup
    // keys, or with the first-start values.
    void FillFromRecord(const GameData& d, const std::string& seal);
    void FillFromBackup();
    void FillFirstStart();

private:
    void FirstStart();
    void Restore();
    void CopyFromData();
    void FillTables();
    void RepairMissingSettings();

    // Writes the record now: the backup keys and pending preferences first, then the file.
    bool Persist();
    void SaveFailed(const char* what);
    void HealCoinSeal();
    static double Now();
    std::vector<std::uint8_t> StoredStars() const;
    void PutBackStars(const std::vector<std::uint8_t>& stars);
    static std::string StoredRows();
    void PutBackRows(const std::string& rows, const std::vector<std::uint8_t>& stars);

    std::filesystem::path dataDir_;
    std::string dataSeal_;  // the seal read with `data`
    std::int64_t generation_ = 0;
    bool savePending_ = false;
    bool saveFailing_ = false;
    double retryAt_ = 0;
    double retryDelay_ = 0;
};

}  // namespace qb
