/*
 * Prints the player's progress as JSON, in the state the next launch would load. Write loads the
 * settings, which supply the database options, and installs a shared preference database before
 * anything reads a preference. It then picks the save file, the backup or the first-start values,
 * fills a local GameDataController from that source and adds what only the preferences hold. The
 * shared database is process-wide: Write replaces it and closes it at the end, so a caller must
 * not count on one it had open before.
 */
#include "progress/ProgressReport.h"

#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceDatabase.h"
#include "platform/ProtectedPrefs.h"
#include "platform/Settings.h"
#include "progress/CPlayerPrefs.h"
#include "progress/CoinSeal.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameBackUpDataController.h"
#include "progress/GameDataController.h"
#include "progress/GameDataFile.h"
#include "progress/Prefs.h"

namespace qb {

namespace {

using nlohmann::json;
using Backup = GameBackUpDataController;

std::string UtcText(std::int64_t seconds) {
    // Zero or less means no time was recorded and gives an empty text; 86400 gives
    // "1970-01-02T00:00:00Z".
    if (seconds <= 0) return {};
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!gmtime_r(&t, &tm)) return {};
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// The word-stack mode's progress from its stored record; a mode never opened shows its first-start
// state (the starting coins of its settings, the first theme).
json WordStackSummary(const std::filesystem::path& assetsDir) {
    // With exceptions turned off, unreadable text parses to a discarded value. That is not an
    // object, so the next line swaps in an empty one and the fallbacks below apply.
    json record = json::parse(CurrencyHandler::GetWordStackLevels(), nullptr, false);
    if (!record.is_object()) record = json::object();
    const json manager = record.value("game_manager", json::object());
    const json themes = record.value("theme_manager", json::object());
    int startingCoins = 0;
    // Without a readable settings file or an integer entry in it, the starting coins stay 0.
    if (std::ifstream in(assetsDir / "modes" / "wordstack.json"); in) {
        json settings = json::parse(in, nullptr, false);
        if (settings.is_object() && settings.contains("startingCoins") && settings["startingCoins"].is_number_integer())
            startingCoins = settings["startingCoins"].get<int>();
    }
    auto number = [](const json& j, const char* key, int fallback) {
        // An absent key and a value of another type both give the fallback, and so does a number
        // stored as 3.0, which does not count as an integer.
        return j.is_object() && j.contains(key) && j[key].is_number_integer() ? j[key].get<int>() : fallback;
    };
    json levels = json::array();
    if (manager.is_object() && manager.contains("level_save_data") && manager["level_save_data"].is_array())
        for (auto& l : manager["level_save_data"])
            if (l.is_object())
                levels.push_back({{"level", number(l, "level_number", 0)},
                                  {"foundWords", l.value("found_words", std::string())},
                                  {"board", l.value("board_data", json(nullptr))}});
    // The record's own number wins; the separately stored one is used only when the record has
    // none.
    return {{"lastLevelCompleted",
             number(manager, "last_level_completed", CurrencyHandler::GetLastLevelCompletedWordStack())},
            {"score", CurrencyHandler::GetUserWordStackScore()},
            {"coins", number(manager, "num_coins", startingCoins)},
            {"activeTheme", number(themes, "active_theme_index", 0)},
            {"unlockedThemes", themes.value("unlocked_themes", json::array())},
            {"levels", std::move(levels)}};
}

}  // namespace

bool ProgressReport::Write(const std::filesystem::path& dataDir, const std::filesystem::path& assetsDir,
                           std::ostream& out, std::string* error) {
    std::string why;
    if (!Settings::LoadShared(assetsDir, &why)) {
        if (error) *error = why;
        return false;
    }
    auto options = PreferenceDatabase::OptionsFromSettings(Settings::Shared());
    // A report must leave the player's database as it found it.
    options.readOnly = true;
    const auto dbFile = dataDir / PreferenceDatabase::kFileName;
    std::error_code ec;
    const bool haveDatabase = std::filesystem::exists(dbFile, ec);
    if (haveDatabase) {
        PreferenceDatabase::SetShared(PreferenceDatabase::Open(dbFile, options));
    } else {
        // Nothing on disk to protect: the rows a launch would put back from the save file are
        // put back here in memory only.
        options.readOnly = false;
        PreferenceDatabase::SetShared(PreferenceDatabase::InMemory(options));
    }
    // The file exists but the opened store is not backed by it. Going on would report values that
    // are not the player's, so this ends with an error.
    if (haveDatabase && !PreferenceDatabase::Shared().IsPersistent()) {
        PreferenceDatabase::CloseShared();
        if (error) *error = "the preference database " + dbFile.string() + " cannot be read";
        return false;
    }
    // The cipher switch is shared by the whole process, so its old value is kept and put back once
    // the report is built.
    const bool cipher = CPlayerPrefs::_useRijndael;
    CPlayerPrefs::_useRijndael = true;

    // The working copy a launch would end up with, built without writing anything.
    GameDataController g;
    std::string source = "none";
    std::vector<std::uint8_t> bytes;
    const auto file = GameDataFile::PathIn(dataDir);
    std::optional<GameDataFile::Record> record;
    const auto fileStatus = AtomicFile::Read(file, bytes);
    // A file that was read but does not decode leaves record empty, and the choice falls through
    // to the backup or the first start.
    if (fileStatus == AtomicFile::ReadStatus::Ok) record = GameDataFile::Decode(bytes);
    // With generation 7 in the file and 8 in the backup, the file's record is dropped; at 8 and 8
    // the file is kept.
    if (record && Backup::GetIsGameHaveBackUpData() && Backup::GetSaveGeneration() > record->generation)
        record.reset();  // a save cut short: the next start takes the newer backup
    // With a failed read and no backup, the first-start values would pass for the player's
    // progress, so the report stops. With a backup it goes on from there.
    if (fileStatus == AtomicFile::ReadStatus::Failed && !record && !Backup::GetIsGameHaveBackUpData()) {
        PreferenceDatabase::CloseShared();
        if (error) *error = "the save file " + file.string() + " cannot be read";
        return false;
    }
    if (record) {
        source = "file";
        // No backup keys means that the preferences do not hold this progress, so the copies
        // carried in the save file fill in.
        if (!Backup::GetIsGameHaveBackUpData()) {
            // Rows go first: the star loop then sets only keys that are still absent, and a count
            // brought back by the rows is not overwritten. Star entry 0 belongs to level 1.
            PreferenceDatabase::Shared().RestoreMissingRows(record->storedRows);
            for (std::size_t i = 0; i < record->stars.size(); ++i)
                if (record->stars[i] > 0 && !PlayerPrefs::HasKey(Prefs::StarsKey(static_cast<int>(i) + 1)))
                    PlayerPrefs::SetInt(Prefs::StarsKey(static_cast<int>(i) + 1), record->stars[i]);
        }
        g.FillFromRecord(record->data, record->coinSeal);
    } else if (Backup::GetIsGameHaveBackUpData()) {
        source = "backup";
        g.FillFromBackup();
    } else {
        g.FillFirstStart();
    }

    json levels = json::array();
    // The tables are indexed without a bounds check, so the fill above must leave levelScore and
    // levelLock at least levelsNumber entries long.
    for (int i = 0; i < g.levelsNumber; ++i) {
        const auto idx = static_cast<std::size_t>(i);
        // Star keys count levels from one, while hint and extra-word keys count from zero. Index
        // 17 is reported as level 18, with its stars under "Level.018.StarsCount" and its hints
        // under "numhint_used_0_0_17".
        levels.push_back({{"level", i + 1},
                          {"stars", PlayerPrefs::GetInt(Prefs::StarsKey(i + 1), 0)},
                          {"score", g.levelScore[idx]},
                          {"locked", static_cast<bool>(g.levelLock[idx])},
                          {"hintsUsed", Prefs::GetNumHint(0, 0, i)},
                          {"extraWordsFound", Prefs::GetLevelFindedExtraWords(0, 0, i)}});
    }
    // The key is read directly, because Prefs::unlockedLevel would turn an absent key into 0 and
    // cache it. Without the key the level table decides: a LastLevel of 18 gives index 17,
    // reported as level 18.
    const int unlocked = CPlayerPrefs::HasKey("unlocked_level") ? CPlayerPrefs::GetInt("unlocked_level", 0)
                                                                : std::max(g.LastLevel() - 1, 0);
    // A mismatch is only reported; the coins are shown as they were loaded.
    const bool sealed = CoinSeal::Matches(g.coins, g.coinSeal);
    json report = {
        {"source", source},
        {"dataDir", dataDir.string()},
        {"coins", g.coins},
        {"coinsSealed", sealed},
        {"playerLevel", g.currentLevel},
        {"playerLevelPoints", g.playerIncurrentLevelScore},
        {"hasLevelUpReward", g.hasLevelUpReward},
        {"unlockedLevel", unlocked + 1},
        {"unlockedLevelIndex", unlocked},
        {"lastLevelCompleted", g.lastLevelCompletedNumber},
        {"levelsNumber", g.levelsNumber},
        {"totalScore", g.UserTotalScore()},
        {"answerWordsFound", g.findedNormalWordsNum},
        {"extraWords",
         {{"found", g.findedExtraWordsNum},
          {"progress", g.curExtraWordProgress},
          {"target", CurrencyHandler::GetExtraWordTarget()},
          {"step", CurrencyHandler::GetExtraWordStep()},
          {"totalAdded", CPlayerPrefs::GetInt("total_extra_added", 0)}}},
        {"videoAllowance", g.allowedVideoRewardNum},
        {"lastDailyClaim", g.lastClaimDailyRewardServerTime},
        {"lastDailyClaimUtc",
         g.lastClaimDailyRewardServerTime > 0 ? json(UtcText(g.lastClaimDailyRewardServerTime)) : json(nullptr)},
        // A reward box earned by the day's spin and not opened yet.
        {"rewardBoxDue", ProtectedPrefs::GetInt("RewardBoxDue", 0) != 0},
        // A referral claim asked of the server whose answer is not paid yet (asked again at start).
        {"referralClaimPending", ProtectedPrefs::HasKey("ReferralClaimPending")},
        {"appVersion", g.curAppVersion},
        // The letters shown so far on the level being played (answers in order, "1" for a shown letter).
        {"levelProgress", Prefs::levelProgress()},
        {"levels", levels},
        {"wordStack", WordStackSummary(assetsDir)},
    };
    CPlayerPrefs::_useRijndael = cipher;
    // The report holds its own copies of the values, so it can still be printed after the database
    // is closed.
    PreferenceDatabase::CloseShared();
    out << report.dump(2) << '\n';
    // False when the stream has failed, so a report that could not be written does not count as
    // done.
    return static_cast<bool>(out);
}

}  // namespace qb
