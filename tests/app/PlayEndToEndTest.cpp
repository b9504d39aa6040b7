/*
 * Works out from the shipped level data which words to drag and what they should earn, then has
 * the real game play them and compares the saved progress with that forecast. The script, the
 * expected score and the expected stars come from the same word lists, so they must stay in step.
 * Progress is read once before the play and once after it, all on one data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameScripts.h"
#include "game/GameLevel.h"
#include "game/StarSlideController.h"
#include "game/WordText.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

// A fresh install plays level 1 by dragging across the wheel, finds enough extra words for a
// star, reaches the level-complete window and goes back to the map; the saved progress shows
// level 2 unlocked, the level prize paid and the stars stored.
TEST(PlayEndToEnd, FirstLevelOfAFreshInstallToTheWinWindowAndBack) {
    fs::path dir = fs::temp_directory_path() / ("qb-e2e-play-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string data = "--data-dir '" + (dir / "data").string() + "'";

    GameLevel level = test::ShippedLevel(0);
    auto wheel = WordText::Letters(level.TrimmedWord());
    auto answers = level.AnswerList();
    std::vector<std::string> extras;
    // total is the letter count of every word the level accepts; score is what the scripted player
    // will have at the end.
    float total = 0, score = 0;
    for (auto& a : answers) total += static_cast<float>(WordText::Length(a));
    // Answers are skipped here because their letters are already in the total.
    for (auto& v : level.ValidWordList())
        if (std::find(answers.begin(), answers.end(), v) == answers.end()) {
            extras.push_back(v);
            total += static_cast<float>(WordText::Length(v));
        }
    // Counts all answers up front, even the one dragged last, so that the loop below knows how
    // much the extra words still have to add.
    for (auto& a : answers) score += static_cast<float>(WordText::Length(a));

    std::ostringstream script;
    script << "wait 30\n";
    // Stops one short of the end: the last answer wins the level, so it has to wait until the
    // extra words are in.
    for (size_t i = 0; i + 1 < answers.size(); ++i) script << test::DragLine(wheel, answers[i]) << "wait 20\n";
    // Extra words until the first star is full.
    for (auto& x : extras) {
        // Tested before each word, so no more are dragged than the star needs.
        if (StarSlideController::StarFill(1, score, total) >= 1) break;
        script << test::DragLine(wheel, x) << "wait 20\n";
        score += static_cast<float>(WordText::Length(x));
    }
    script << test::DragLine(wheel, answers.back())
           << "waitfor WinDialog\nwait 5s\nexpect ButtonNext\ntap ButtonNext\nwait 3s\n"
           << "expect-not WinDialog\n";
    std::ofstream(dir / "level1.txt") << script.str();
    // Asks for the highest star first, so the first full one gives the count.
    int expectedStars = StarSlideController::StarFill(3, score, total) >= 1   ? 3
                        : StarSlideController::StarFill(2, score, total) >= 1 ? 2
                        : StarSlideController::StarFill(1, score, total) >= 1 ? 1
                                                                              : 0;
    // If all the extra words together cannot fill a star, the test stops here, before any game is
    // started.
    ASSERT_GE(expectedStars, 1);

    // Creates the stores, so that there is a starting coin count to compare with.
    ASSERT_EQ(test::RunGameBinary("--headless --scene 2 --frames 3 " + data).status, 0);
    test::GameRun progress = test::RunGameBinary("--print-progress " + data);
    ASSERT_EQ(progress.status, 0);
    auto before = nlohmann::json::parse(progress.out);

    test::GameRun play =
        test::RunGameBinary("--headless --scene 2 --script '" + (dir / "level1.txt").string() + "' " + data, true);
    ASSERT_EQ(play.status, 0) << play.out << "\n" << script.str();

    progress = test::RunGameBinary("--print-progress " + data);
    ASSERT_EQ(progress.status, 0);
    auto after = nlohmann::json::parse(progress.out);
    // The levels array counts from 0, so index 1 is level 2, while unlockedLevel and
    // lastLevelCompleted count from 1.
    EXPECT_FALSE(after["levels"][1]["locked"].get<bool>()) << "level 2 is unlocked";
    EXPECT_EQ(after["unlockedLevel"].get<int>(), 2);
    // The prize is one coin per letter on the wheel: a wheel of five letters adds 5.
    EXPECT_EQ(after["coins"].get<int>(), before["coins"].get<int>() + static_cast<int>(wheel.size()));
    EXPECT_EQ(after["levels"][0]["stars"].get<int>(), expectedStars);
    EXPECT_FLOAT_EQ(after["levels"][0]["score"].get<float>(), score);
    EXPECT_EQ(after["lastLevelCompleted"].get<int>(), 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qb
