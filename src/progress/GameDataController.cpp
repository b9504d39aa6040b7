#include "progress/GameDataController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/CrashPoint.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceDatabase.h"
#include "platform/ProtectedPrefs.h"
#include "platform/SaveBatch.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "progress/CPlayerPrefs.h"
#include "progress/CoinSeal.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameBackUpDataController.h"
#include "progress/GameDataFile.h"
#include "progress/GameState.h"
#include "progress/Prefs.h"

namespace qb {

namespace fs = std::filesystem;

namespace {

using Backup = GameBackUpDataController;

// The economy settings the first start writes, in their order.
struct Setting {
    const char* key;
    int value;
};
constexpr Setting kFirstStartSettings[] = {
    {"FirstLevelStepScore", 400},  {"FirstLevelStepPrize", 100}, {"LevelPrizeMount", 7},  {"HintCoin", 50},
    {"ExtraWordTarget", 5},        {"ExtraWordsStackPrize", 15}, {"VideoPrizeMount", 30}, {"UpdatePrizeMount", 130},
    {"DailyTimeInSeconds", 86400}, {"AllowedVideoRewardNum", 3},
};

void MoveAside(const fs::path& file) {
    std::error_code ec;
    fs::path target = file.string() + GameDataFile::kUnreadableSuffix;
    for (int n = 2; fs::exists(target, ec) && n < 100; ++n)
        target = file.string() + GameDataFile::kUnreadableSuffix + "." + std::to_string(n);
    fs::rename(file, target, ec);
    if (!ec) CrashPoint::AfterDurableWrite("rename");
    if (ec)
        Log::Error("Could not keep the unreadable save file aside: " + ec.message());
    else
        Log::Warning("Unreadable save file kept as " + target.string());
}

Routine LevelCountCheck(GameDataController* self) {
    co_await EndOfFrame();
    self->CheckLevelsNumberChange();
}

}  // namespace

int GameDataController::LevelCount() {
    const int n = levelCountSource ? levelCountSource() : 420;
    return std::max(n, 0);
}

fs::path GameDataController::SaveFilePath() const { return GameDataFile::PathIn(dataDir_); }

void GameDataController::Awake() {
    if (instance && instance.get() != this) {
        Engine::Get().Destroy(gameObject());
        return;
    }
    instance = this;
    // Preference changes no progress save took along (a setting, the word-stack record) are saved
    // with the progress when the frame's batch closes, so the save file carries every row.
    SaveBatch::unsavedChanges = [] {
        if (GameDataController* d = instance.get()) d->Save();
    };
    if (Engine::Exists() && gameObject()) Engine::Get().scenes().DontDestroyOnLoad(gameObject());
    SetUp(Engine::Get().dataDir());
}

void GameDataController::Start() {
    if (instance.get() == this) StartRoutine(LevelCountCheck(this));
}

void GameDataController::OnDestroy() {
    if (savePending_ && !dataDir_.empty()) Persist();  // a last try for a save still waiting
    if (instance.get() == this) {
        instance.reset();
        SaveBatch::unsavedChanges = nullptr;
    }
}

void GameDataController::SetUp(const fs::path& dataDir) {
    dataDir_ = dataDir;
    PreferenceDatabase& prefs = PreferenceDatabase::Shared();
    const fs::path prefsFile = dataDir / PreferenceDatabase::kFileName;
    if (!prefs.IsPersistent() || prefs.file() != prefsFile) {
        // The app opens the stores before the first scene; this only covers callers that did not.
        PreferenceDatabase::OpenShared(dataDir);
    }

    std::vector<std::uint8_t> bytes;
    const auto status = AtomicFile::Read(SaveFilePath(), bytes);
    std::optional<GameDataFile::Record> record;
    if (status == AtomicFile::ReadStatus::Ok) record = GameDataFile::Decode(bytes);
    const bool haveBackup = Backup::GetIsGameHaveBackUpData();
    const std::int64_t backupGeneration = haveBackup ? Backup::GetSaveGeneration() : 0;
    generation_ = std::max<std::int64_t>(backupGeneration, record ? record->generation : 0);
    std::vector<std::uint8_t> fileStars;
    std::string fileRows;
    if (record && !(haveBackup && backupGeneration > record->generation)) {
        data = std::move(record->data);
        dataSeal_ = std::move(record->coinSeal);
        fileStars = std::move(record->stars);
        fileRows = std::move(record->storedRows);
        isGameStartedFirstTime = data->isGameStartedFirstTime();
    } else {
        if (record)
            Log::Warning(
                "The backup is newer than the save file (a save was cut short); progress taken from the backup");
        else if (status != AtomicFile::ReadStatus::Missing)
            MoveAside(SaveFilePath());
        if (haveBackup) {
            Restore();
            origin = Origin::Backup;
        } else {
            isGameStartedFirstTime = true;
        }
    }
    if (isGameStartedFirstTime) {
        FirstStart();
        origin = Origin::FirstStart;
        return;
    }
    CopyFromData();
    if (origin != Origin::Backup) origin = Origin::File;
    // The preference database was lost beside an intact save file: put back the rows the file
    // keeps of it (before the missing settings are filled in with their first-start values), then
    // write the backup again.
    const bool databaseLost = origin == Origin::File && !haveBackup;
    if (databaseLost) {
        Log::Warning("The preference database was lost; progress kept from the save file");
        PutBackRows(fileRows, fileStars);
    }
    HealCoinSeal();
    RepairMissingSettings();
    if (databaseLost) Save();
}

void GameDataController::FirstStart() {
    FillFirstStart();
    for (const auto& s : kFirstStartSettings) ProtectedPrefs::SetInt(s.key, s.value);
    data = ToRecord();
    dataSeal_ = coinSeal;
    Save();
}

void GameDataController::FillFirstStart() {
    isGameStartedFirstTime = false;
    coins = 300;
    levelsNumber = LevelCount();
    currentLevel = 1;
    playerIncurrentLevelScore = 0;
    curAppVersion = appVersion;
    levelScore.assign(static_cast<std::size_t>(levelsNumber), 0.0f);
    levelLock.assign(static_cast<std::size_t>(levelsNumber), true);
    if (!levelLock.empty()) levelLock[0] = false;
    allowedVideoRewardNum = 3;
    findedExtraWordsNum = 0;
    findedNormalWordsNum = 0;
    curExtraWordProgress = 0;
    lastLevelCompletedNumber = 0;
    lastClaimDailyRewardServerTime = 0;
    hasLevelUpReward = false;
    coinSeal = CoinSeal::For(coins);
}

void GameDataController::Restore() {
    FillFromBackup();
    // What is restored is what the game now stands by: it is sealed afresh, so a seal that did not
    // match can never lock the player out after a restore.
    coinSeal = CoinSeal::For(coins);
    Log::Warning("Progress restored from the backup keys");
    data = ToRecord();
    dataSeal_ = coinSeal;
    Save();
}

void GameDataController::FillFromBackup() {
    isGameStartedFirstTime = false;
    coins = Backup::GetCoins();
    levelsNumber = Backup::GetLevelsNumber();
    levelScore = Backup::GetLevelScore();
    levelLock = Backup::GetLevelLock();
    currentLevel = Backup::GetCurrentLevel();
    playerIncurrentLevelScore = Backup::GetPlayerIncurrentLevelScore();
    allowedVideoRewardNum = Backup::GetAllowedVideoRewardNum();
    findedNormalWordsNum = Backup::GetFindedNormalWordsNum();
    findedExtraWordsNum = Backup::GetFindedExtraWordsNum();
    curExtraWordProgress = Backup::GetCurExtraWordProgress();
    lastLevelCompletedNumber = Backup::GetLastLevelCompletedNumber();
    hasLevelUpReward = Backup::GetHasLevelUpReward();
    lastClaimDailyRewardServerTime = Backup::GetLastClaimDailyRewardServerTime();
    curAppVersion = Backup::GetCurAppVersion();
    coinSeal = Backup::GetCoinSeal();
    // Arrays that came back shorter than the count (or a count that was lost) must not shrink the
    // tables: keep every entry there is and fill the rest with score 0 and locked levels.
    const std::size_t longest = std::max(levelScore.size(), levelLock.size());
    levelsNumber = std::max(levelsNumber, static_cast<int>(longest));
    FillTables();
    if (!levelLock.empty()) levelLock[0] = false;  // the first level is never locked
}

void GameDataController::FillTables() {
    constexpr int kMax = static_cast<int>(GameDataFile::kMaxLevels);
    if (levelsNumber > kMax) {
        Log::Warning("The progress claims " + std::to_string(levelsNumber) + " levels; keeping " +
                     std::to_string(kMax));
        levelsNumber = kMax;
    }
    levelsNumber = std::max(levelsNumber, 0);
    // Values no play reaches (a hand edit, a damaged backup) are brought back into range, so no
    // edit can crash the game or leave it stuck.
    auto finite = [](float& f) {
        if (!std::isfinite(f) || f < 0) f = 0;
    };
    currentLevel = std::clamp(currentLevel, 1, 1000000);
    finite(playerIncurrentLevelScore);
    for (float& f : levelScore) finite(f);
    lastLevelCompletedNumber = std::clamp(lastLevelCompletedNumber, 0, kMax);
    allowedVideoRewardNum = std::clamp(allowedVideoRewardNum, 0, 1000);
    curExtraWordProgress = std::clamp(curExtraWordProgress, 0, 1000000);
    findedNormalWordsNum = std::max(findedNormalWordsNum, 0);
    findedExtraWordsNum = std::max(findedExtraWordsNum, 0);
    const auto n = static_cast<std::size_t>(levelsNumber);
    if (levelScore.size() < n) levelScore.resize(n, 0.0f);
    if (levelLock.size() < n) levelLock.resize(n, true);
}

void GameDataController::CopyFromData() { FillFromRecord(*data, dataSeal_); }

void GameDataController::FillFromRecord(const GameData& d, const std::string& seal) {
    isGameStartedFirstTime = d.isGameStartedFirstTime();
    levelsNumber = d.levelsNumber();
    coins = d.coins();
    currentLevel = d.currentLevel();
    playerIncurrentLevelScore = d.playerIncurrentLevelScore();
    levelScore = d.levelScore();
    levelLock = d.levelLock();
    allowedVideoRewardNum = d.allowedVideoRewardNum();
    findedNormalWordsNum = d.findedNormalWordsNum();
    findedExtraWordsNum = d.findedExtraWordsNum();
    curExtraWordProgress = d.curExtraWordProgress();
    lastLevelCompletedNumber = d.lastLevelCompletedNumber();
    lastClaimDailyRewardServerTime = d.lastClaimDailyRewardServerTime();
    hasLevelUpReward = d.hasLevelUpReward();
    curAppVersion = d.curAppVersion();
    coinSeal = seal;
    FillTables();
}

void GameDataController::RepairMissingSettings() {
    // Progress that outlived its preference database (deleted or unreadable) would otherwise run with
    // free hints and no video allowance: put back the first-start values of the missing settings.
    bool repaired = false;
    for (const auto& s : kFirstStartSettings) {
        if (!ProtectedPrefs::HasKey(s.key)) {
            ProtectedPrefs::SetInt(s.key, s.value);
            repaired = true;
        }
    }
    // The map reads the unlocked level from the preferences; the save file knows it too.
    if (!CPlayerPrefs::HasKey("unlocked_level") && LastLevel() - 1 > 0) {
        const bool cipher = CPlayerPrefs::_useRijndael;
        CPlayerPrefs::_useRijndael = true;
        Prefs::unlockedLevel(LastLevel() - 1);
        CPlayerPrefs::_useRijndael = cipher;
        repaired = true;
    }
    if (repaired) {
        Log::Warning("Preference settings missing beside a save file were put back");
        PreferenceDatabase::Shared().Commit();
    }
}

GameData GameDataController::ToRecord() const {
    GameData d;
    d.coins(coins);
    d.levelsNumber(levelsNumber);
    d.isGameStartedFirstTime(isGameStartedFirstTime);
    d.levelScore(levelScore);
    d.levelLock(levelLock);
    d.currentLevel(currentLevel);
    d.playerIncurrentLevelScore(playerIncurrentLevelScore);
    d.allowedVideoRewardNum(allowedVideoRewardNum);
    d.findedNormalWordsNum(findedNormalWordsNum);
    d.findedExtraWordsNum(findedExtraWordsNum);
    d.curExtraWordProgress(curExtraWordProgress);
    d.lastLevelCompletedNumber(lastLevelCompletedNumber);
    d.hasLevelUpReward(hasLevelUpReward);
    d.lastClaimDailyRewardServerTime(lastClaimDailyRewardServerTime);
    d.curAppVersion(curAppVersion);
    return d;
}

void GameDataController::Save() {
    if (dataDir_.empty()) {
        Log::Error("GameDataController::Save before SetUp");
        return;
    }
    data = ToRecord();
    dataSeal_ = coinSeal;
    savePending_ = true;
    if (saveFailing_ && Now() < retryAt_) return;  // waiting out the delay; Update tries again
    if (SaveBatch::Open() && instance.get() == this) {
        SaveBatch::Defer(this, [] {
            if (GameDataController* d = instance.get(); d && d->savePending_) d->Persist();
        });
        return;
    }
    Persist();
}

bool GameDataController::Persist() {
    data = ToRecord();
    dataSeal_ = coinSeal;
    ++generation_;
    if (!Backup::GetIsGameHaveBackUpData()) Backup::SetIsGameHaveBackUpData(true);
    Backup::SetCoins(coins);
    Backup::SetLevelsNumber(levelsNumber);
    Backup::SetLevelScore(levelScore);
    Backup::SetLevelLock(levelLock);
    Backup::SetCurrentLevel(currentLevel);
    Backup::SetPlayerIncurrentLevelScore(playerIncurrentLevelScore);
    Backup::SetAllowedVideoRewardNum(allowedVideoRewardNum);
    Backup::SetFindedNormalWordsNum(findedNormalWordsNum);
    Backup::SetFindedExtraWordsNum(findedExtraWordsNum);
    Backup::SetCurExtraWordProgress(curExtraWordProgress);
    Backup::SetLastLevelCompletedNumber(lastLevelCompletedNumber);
    Backup::SetHasLevelUpReward(hasLevelUpReward);
    Backup::SetLastClaimDailyRewardServerTime(lastClaimDailyRewardServerTime);
    Backup::SetCurAppVersion(curAppVersion);
    Backup::SetCoinSeal(coinSeal);
    Backup::SetSaveGeneration(generation_);
    // The commit point: the backup and every preference the action changed, in one transaction.
    if (!PreferenceDatabase::Shared().Commit()) {
        SaveFailed("the preference database cannot be written");
        return false;
    }
    GameDataFile::Record record;
    record.data = *data;
    record.coinSeal = coinSeal;
    record.generation = generation_;
    record.stars = StoredStars();
    record.storedRows = StoredRows();
    if (!AtomicFile::Write(SaveFilePath(), GameDataFile::Encode(record))) {
        // The backup already holds this save; the file is written again on the next try.
        SaveFailed("the save file cannot be written");
        return false;
    }
    const PreferenceDatabase& db = PreferenceDatabase::Shared();
    if (!db.IsPersistent() && !db.file().empty()) {
        // The file holds the progress, but what only the database keeps would be lost at exit.
        SaveFailed("the preference database cannot be opened");
        return false;
    }
    savePending_ = false;
    if (saveFailing_) {
        saveFailing_ = false;
        retryDelay_ = 0;
        Log::Info("Progress is saved again");
        onSaveTrouble.Emit(false);
    }
    return true;
}

void GameDataController::SaveFailed(const char* what) {
    savePending_ = true;
    retryDelay_ = retryDelay_ <= 0 ? 1.0 : std::min(retryDelay_ * 2, 60.0);
    retryAt_ = Now() + retryDelay_;
    if (saveFailing_) return;  // said once; the retries stay quiet
    saveFailing_ = true;
    Log::Error(std::string("Progress cannot be saved: ") + what + "; trying again with a growing delay");
    onSaveTrouble.Emit(true);
}

void GameDataController::Update() {
    if (savePending_ && saveFailing_ && Now() >= retryAt_) Persist();
}

double GameDataController::Now() {
    if (clock) return clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::vector<std::uint8_t> GameDataController::StoredStars() const {
    std::vector<std::uint8_t> stars(static_cast<std::size_t>(std::max(levelsNumber, 0)), 0);
    for (std::size_t i = 0; i < stars.size(); ++i)
        stars[i] = static_cast<std::uint8_t>(
            std::clamp(PlayerPrefs::GetInt(Prefs::StarsKey(static_cast<int>(i) + 1), 0), 0, 3));
    return stars;
}

std::string GameDataController::StoredRows() {
    // The backup rows are the save file itself; everything else the database holds goes along.
    return PreferenceDatabase::Shared().SealRows(
        [](PreferenceDatabase::Store, std::string_view key) { return !Backup::IsBackupKey(key); });
}

void GameDataController::PutBackRows(const std::string& rows, const std::vector<std::uint8_t>& stars) {
    const int restored = PreferenceDatabase::Shared().RestoreMissingRows(rows);
    if (restored < 0)
        Log::Error(
            "The preference rows kept in the save file cannot be read; only the save file's own progress is kept");
    else if (restored > 0)
        Log::Info("Put back " + std::to_string(restored) + " preference rows from the save file");
    PutBackStars(stars);  // a file from before the rows were kept
    // Values read before the rows came back are read again.
    GameState::unlockedWorld = GameState::unlockedSubWord = GameState::unlockedLevel = -1;
}

void GameDataController::PutBackStars(const std::vector<std::uint8_t>& stars) {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const std::string key = Prefs::StarsKey(static_cast<int>(i) + 1);
        if (stars[i] > 0 && !PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, stars[i]);
    }
}

void GameDataController::HealCoinSeal() {
    // A balance that fails its seal while the backup holds a sealed one: the backup's is the last
    // honest balance, so it is taken back. Otherwise prizes stay withheld (play never is).
    if (CoinSeal::Matches(coins, coinSeal) || !Backup::GetIsGameHaveBackUpData()) return;
    const int backupCoins = Backup::GetCoins();
    if (!CoinSeal::Matches(backupCoins, Backup::GetCoinSeal())) return;
    Log::Warning("Coin balance " + std::to_string(coins) + " does not match its seal; the last sealed balance " +
                 std::to_string(backupCoins) + " is taken back");
    coins = backupCoins;
    coinSeal = Backup::GetCoinSeal();
    Save();
}

bool GameDataController::Load() {
    std::vector<std::uint8_t> bytes;
    if (AtomicFile::Read(SaveFilePath(), bytes) != AtomicFile::ReadStatus::Ok) return false;
    auto record = GameDataFile::Decode(bytes);
    if (!record) return false;
    data = std::move(record->data);
    dataSeal_ = std::move(record->coinSeal);
    return true;
}

void GameDataController::CheckLevelsNumberChange() {
    const int n = LevelCount();
    if (levelsNumber >= n) return;
    const bool wasEmpty = levelsNumber <= 0 || levelLock.empty();
    levelsNumber = n;
    FillTables();
    if (wasEmpty && !levelLock.empty()) levelLock[0] = false;
    Save();
}

int GameDataController::LastLevel() const {
    int last = 0;
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(levelsNumber, 0)), levelLock.size());
    for (std::size_t i = 0; i < n; ++i)
        if (!levelLock[i]) last = static_cast<int>(i) + 1;
    return last == 0 ? 1 : last;
}

float GameDataController::UserTotalScore() const {
    float total = 0;
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(levelsNumber, 0)), levelScore.size());
    for (std::size_t i = 0; i < n; ++i) total += levelScore[i];
    return total;
}

void GameDataController::ResetAllowedVideoRewardNum() {
    allowedVideoRewardNum = 3;
    CurrencyHandler::SetAllowedVideoRewardNum(3);
    Save();
}

}  // namespace qb
