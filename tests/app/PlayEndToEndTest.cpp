#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameLevel.h"
#include "game/StarSlideController.h"
#include "game/WordText.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

std::string RunGame(const std::string& args, int* status) {
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + QB_GAME_BINARY + "' " + args + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    int st = pclose(p);
    *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

// Letter indexes of the wheel that spell the word, each tile used once.
std::string DragLine(const std::vector<std::string>& wheel, const std::string& word) {
    std::vector<bool> used(wheel.size(), false);
    std::string line = "drag";
    for (auto& l : WordText::Letters(word))
        for (size_t i = 0; i < wheel.size(); ++i)
            if (!used[i] && wheel[i] == l) {
                used[i] = true;
                line += " Letter_" + std::to_string(i);
                break;
            }
    return line + "\n";
}

// A fresh install plays level 1 by dragging across the wheel, finds enough extra words for a
// star, reaches the level-complete window and goes back to the map; the saved progress shows
// level 2 unlocked, the level prize paid and the stars stored.
TEST(PlayEndToEnd, FirstLevelOfAFreshInstallToTheWinWindowAndBack) {
    fs::path dir = fs::temp_directory_path() / ("qb-e2e-play-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string data = "--data-dir '" + (dir / "data").string() + "'";

    std::ifstream in(fs::path(QB_SOURCE_ASSETS) / "levels/World_0/SubWorld_0/Level_0.json");
    auto j = nlohmann::json::parse(in);
    GameLevel level{j["word"], j["answers"], j["validWords"], j["mean"].get<std::vector<std::string>>()};
    auto wheel = WordText::Letters(level.TrimmedWord());
    auto answers = level.AnswerList();
    std::vector<std::string> extras;
    float total = 0, score = 0;
    for (auto& a : answers) total += static_cast<float>(WordText::Length(a));
    for (auto& v : level.ValidWordList())
        if (std::find(answers.begin(), answers.end(), v) == answers.end()) {
            extras.push_back(v);
            total += static_cast<float>(WordText::Length(v));
        }
    for (auto& a : answers) score += static_cast<float>(WordText::Length(a));

    std::ostringstream script;
    script << "wait 30\n";
    for (size_t i = 0; i + 1 < answers.size(); ++i) script << DragLine(wheel, answers[i]) << "wait 20\n";
    // Extra words until the first star is full.
    for (auto& x : extras) {
        if (StarSlideController::StarFill(1, score, total) >= 1) break;
        script << DragLine(wheel, x) << "wait 20\n";
        score += static_cast<float>(WordText::Length(x));
    }
    script << DragLine(wheel, answers.back()) << "waitfor WinDialog\nwait 5s\nexpect ButtonNext\ntap ButtonNext\nwait 3s\n"
           << "expect-not WinDialog\n";
    std::ofstream(dir / "level1.txt") << script.str();
    int expectedStars = StarSlideController::StarFill(3, score, total) >= 1   ? 3
                        : StarSlideController::StarFill(2, score, total) >= 1 ? 2
                        : StarSlideController::StarFill(1, score, total) >= 1 ? 1
                                                                              : 0;
    ASSERT_GE(expectedStars, 1);

    int status = -1;
    RunGame("--headless --scene 2 --frames 3 " + data, &status);
    ASSERT_EQ(status, 0);
    auto before = nlohmann::json::parse(RunGame("--print-progress " + data, &status));
    ASSERT_EQ(status, 0);

    std::string out = RunGame("--headless --scene 2 --script '" + (dir / "level1.txt").string() + "' " + data, &status);
    ASSERT_EQ(status, 0) << out << "\n" << script.str();

    auto after = nlohmann::json::parse(RunGame("--print-progress " + data, &status));
    ASSERT_EQ(status, 0);
    EXPECT_FALSE(after["levels"][1]["locked"].get<bool>()) << "level 2 is unlocked";
    EXPECT_EQ(after["unlockedLevel"].get<int>(), 2);
    EXPECT_EQ(after["coins"].get<int>(), before["coins"].get<int>() + static_cast<int>(wheel.size()));
    EXPECT_EQ(after["levels"][0]["stars"].get<int>(), expectedStars);
    EXPECT_FLOAT_EQ(after["levels"][0]["score"].get<float>(), score);
    EXPECT_EQ(after["lastLevelCompleted"].get<int>(), 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qb
