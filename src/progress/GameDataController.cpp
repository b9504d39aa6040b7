#include "progress/GameDataController.h"

#include <algorithm>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/CrashPoint.h"
#include "platform/Log.h"
#include "platform/PreferenceDatabase.h"
#include "platform/ProtectedPrefs.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "progress/CPlayerPrefs.h"
#include "progress/CoinSeal.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameBackUpDataController.h"
#include "progress/GameDataFile.h"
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
    if (Engine::Exists() && gameObject()) Engine::Get().scenes().DontDestroyOnLoad(gameObject());
    SetUp(Engine::Get().dataDir());
    networkStatusUrl = "https://www.google.com/";
    updateUrl = "https://quillet.example/utility/appversion.txt";
    serverTimeUrl = "https://quillet.example/utility/gettime.php";
}

void GameDataController::Start() {
    if (instance.get() == this) StartRoutine(LevelCountCheck(this));
}

void GameDataController::OnDestroy() {
    if (instance.get() == this) instance.reset();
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
    if (record) {
        data = std::move(record->data);
        dataSeal_ = std::move(record->coinSeal);
        isGameStartedFirstTime = data->isGameStartedFirstTime();
    } else {
        if (status != AtomicFile::ReadStatus::Missing) MoveAside(SaveFilePath());
        if (Backup::GetIsGameHaveBackUpData()) {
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
    RepairMissingSettings();
}

void GameDataController::FirstStart() {
    FillFirstStart();
    for (const auto& s : kFirstStartSettings) ProtectedPrefs::SetInt(s.key, s.value);
    data = ToRecord();
    dataSeal_ = coinSeal;
    Save();
    Load();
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
    Log::Warning("Progress restored from the backup keys");
    data = ToRecord();
    dataSeal_ = coinSeal;
    Save();
    Load();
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
    levelsNumber = std::max(levelsNumber, 0);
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
    const auto bytes = GameDataFile::Encode(*data, coinSeal);
    if (!AtomicFile::Write(SaveFilePath(), bytes)) return;  // the next Save tries again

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
    PreferenceDatabase::Shared().Commit();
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
