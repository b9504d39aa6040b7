// A player's day with the real game binary: a fresh install goes home -> story -> map and plays
// level 1; a day later home leads to the map, the daily-reward window opens with its wheel, one spin pays, and the
// progress report shows the coins and the claim time.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "GameScripts.h"
#include "game/GameLevel.h"
#include "game/WordText.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

nlohmann::json Progress(const fs::path& data) {
    test::GameRun r = test::RunGameBinary("--print-progress --data-dir '" + data.string() + "'");
    EXPECT_EQ(r.status, 0);
    return nlohmann::json::parse(r.out, nullptr, false);
}

TEST(DailyRewardEndToEnd, ADayAfterPlayingHomeToMapOpensTheWheelAndOneSpinPays) {
    const fs::path dir = fs::temp_directory_path() / ("qb-daily-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A small window keeps the headless frames cheap; scripts find buttons by name.
    const std::string data = "--width 270 --height 480 --data-dir '" + (dir / "data").string() + "'";

    // Day one: home, the first chapter's story, on to the map (the daily period starts there), then
    // level 1 played to its win.
    std::ofstream(dir / "day1.txt") << "wait 30\ntap ButtonPlay\nwaitfor ButtonStoryPlay\nwait 30\n"
                                       "tap ButtonStoryPlay\nwaitfor MapCanvas\nwait 60\n";
    ASSERT_EQ(test::RunGameBinary("--headless --scene 0 --script '" + (dir / "day1.txt").string() + "' " + data).status,
              0);
    GameLevel level = test::ShippedLevel(0);
    auto wheel = WordText::Letters(level.TrimmedWord());
    std::ostringstream play;
    play << "wait 30\n";
    for (const auto& answer : level.AnswerList()) play << test::DragLine(wheel, answer) << "wait 20\n";
    play << "waitfor WinDialog\nwait 3s\n";
    std::ofstream(dir / "play.txt") << play.str();
    ASSERT_EQ(
        test::RunGameBinary("--headless --scene 2 --level 1 --script '" + (dir / "play.txt").string() + "' " + data)
            .status,
        0);
    const nlohmann::json before = Progress(dir / "data");
    ASSERT_GT(before["lastLevelCompleted"].get<int>(), 0);
    const int coinsBefore = before["coins"];
    const long long claimBefore = before["lastDailyClaim"];

    std::ofstream(dir / "day2.txt") << "wait 30\ntap ButtonPlay\nwaitfor DailyRewardDialog\nwait 40\n"
                                       "tap ButtonSpin\nwait 11s\nexpect PrizeWheelCoin\nexpect-not ButtonSpin\n";
    test::GameRun day2 = test::RunGameBinary(
        "--headless --scene 0 --clock-offset 90000 --script '" + (dir / "day2.txt").string() + "' " + data, true);
    ASSERT_EQ(day2.status, 0) << day2.out;

    const nlohmann::json after = Progress(dir / "data");
    const int won = after["coins"].get<int>() - coinsBefore;
    EXPECT_TRUE(won == 15 || won == 20 || won == 30 || won == 50 || won == 60 || won == 90 || won == 120) << won;
    EXPECT_TRUE(after["coinsSealed"].get<bool>());
    const long long claim = after["lastDailyClaim"];
    EXPECT_GE(claim - claimBefore, 86400 + 128 - 256) << "claimed a day on";
    EXPECT_NEAR(static_cast<double>(claim), static_cast<double>(std::time(nullptr) + 90000), 600);
    EXPECT_TRUE(after["lastDailyClaimUtc"].is_string());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qb
