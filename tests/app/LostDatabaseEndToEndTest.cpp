// A player who has won levels, used hints, found extra words, claimed the jar, left a level half
// done and opened the word-stack mode loses the preference database: the next launch has all of it
// back from the save file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameScripts.h"
#include "KillSweep.h"
#include "game/GameLevel.h"
#include "game/WordText.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Q(const fs::path& p) { return "'" + p.string() + "'"; }

// Plays `script` on the game screen of `level` (1-based).
void Play(const fs::path& data, int level, const std::string& script, const std::string& scene = "2") {
    const fs::path file = data.string() + ".script";
    std::ofstream(file) << script;
    const auto run = test::RunGameBinary("--headless --scene " + scene + " --level " + std::to_string(level) +
                                         " --script " + Q(file) + " --data-dir " + Q(data));
    ASSERT_EQ(run.status, 0) << script;
    fs::remove(file);
}

json Progress(const fs::path& data) {
    const auto run = test::RunGameBinary("--print-progress --data-dir " + Q(data));
    EXPECT_EQ(run.status, 0);
    json report = json::parse(run.out, nullptr, false);
    if (report.is_object()) report.erase("dataDir");
    return report;
}

// A hint, the level's extra words, then its answers (all, or all but the last).
std::string LevelPlay(int index, bool win) {
    GameLevel level = test::ShippedLevel(index);
    const auto wheel = WordText::Letters(level.TrimmedWord());
    const auto answers = level.AnswerList();
    std::string s = "wait 60\ntap ButtonHint\nwait 30\n";
    for (const auto& w : level.ValidWordList())
        if (std::find(answers.begin(), answers.end(), w) == answers.end()) s += test::DragLine(wheel, w) + "wait 40\n";
    for (size_t i = 0; i < answers.size() - (win ? 0 : 1); ++i) s += test::DragLine(wheel, answers[i]) + "wait 40\n";
    return s + (win ? "waitfor WinDialog\nwait 3s\n" : "wait 30\n");
}

TEST(LostDatabaseEndToEnd, EveryKindOfProgressComesBackFromTheSaveFile) {
    const fs::path data = fs::temp_directory_path() / ("qb-lostdb-" + std::to_string(::getpid()));
    fs::remove_all(data);
    Play(data, 1, LevelPlay(0, true));
    test::EditProgress(data, [](GameDataController& g) { g.curExtraWordProgress = 5; });  // the jar is full
    Play(data, 2, "wait 90\ntap ButtonExtraWord\nwaitfor ButtonClaim\nwait 30\ntap ButtonClaim\nwait 60\n");
    Play(data, 2, LevelPlay(1, false));
    Play(data, 1, "wait 60\ntap ButtonPlayStack\nwaitfor Tile_0_0\nwait 20\n", "11");

    const json before = Progress(data);
    ASSERT_TRUE(before.is_object());
    // The progress the database alone used to keep is really there.
    EXPECT_EQ(before["extraWords"]["step"], 2) << "the jar was claimed once";
    EXPECT_GT(before["extraWords"]["totalAdded"].get<int>(), 0);
    EXPECT_EQ(before["levels"][0]["hintsUsed"], 1);
    EXPECT_EQ(before["levels"][1]["hintsUsed"], 1);
    EXPECT_FALSE(before["levels"][0]["extraWordsFound"].empty());
    EXPECT_FALSE(before["levels"][1]["extraWordsFound"].empty());
    EXPECT_GT(before["levels"][0]["stars"].get<int>(), 0);
    EXPECT_FALSE(before["levelProgress"].empty());
    EXPECT_FALSE(before["wordStack"]["levels"].empty());

    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(data / (std::string("preferences.sqlite") + suffix));
    EXPECT_EQ(Progress(data), before) << "the report shows what the next launch puts back";
    ASSERT_EQ(test::RunGameBinary("--headless --frames 3 --data-dir " + Q(data)).status, 0);
    ASSERT_TRUE(fs::exists(data / "preferences.sqlite"));
    EXPECT_EQ(Progress(data), before);
    // And the level half done resumes where it was: its last answer wins it.
    GameLevel level2 = test::ShippedLevel(1);
    Play(data, 2,
         "wait 60\n" + test::DragLine(WordText::Letters(level2.TrimmedWord()), level2.AnswerList().back()) +
             "waitfor WinDialog\nwait 3s\n");
    EXPECT_EQ(Progress(data)["lastLevelCompleted"], 2);
    fs::remove_all(data);
}

}  // namespace
}  // namespace qb
