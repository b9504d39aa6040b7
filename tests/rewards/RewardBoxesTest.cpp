// The reward boxes that follow the day's spin: one box opens and pays, the offer outlives a
// restart until a box is opened, and a box opened under a kill pays exactly once.
#include <ctime>
#include <filesystem>
#include <set>

#include "GameScripts.h"
#include "KillSweep.h"
#include "RewardsFixture.h"
#include "progress/CurrencyHandler.h"
#include "rewards/RewardBox.h"

namespace qb::test {
namespace {

namespace fs = std::filesystem;

class RewardBoxesTest : public RewardsTest {
protected:
    bool Active(const char* name) const {
        GameObject* g = engine->Find(name);
        return g && g->activeInHierarchy();
    }
    // A day after the first visit: the day's spin, then the window closed.
    void SpinTheDay() {
        ArriveOnMap();
        wall->Advance(90000);
        ArriveOnMap();
        ASSERT_TRUE(DailyRewardShowing());
        ASSERT_EQ(Run("wait 30\ntap ButtonSpin\nwaitfor ButtonVideoSpin\ntap DailyRewardDialog/ButtonClose\nwait 30\n"),
                  "");
    }
};

TEST(RewardBoxPrizeTest, EachBoxOfADayHoldsAFixedPrizeFromTheTable) {
    std::set<int> seen;
    for (std::int64_t claim = 1700000000; claim < 1700000000 + 128 * 200; claim += 128)
        for (int box = 0; box < 3; ++box) {
            const int prize = RewardDialogController::BoxPrize(claim, box);
            EXPECT_EQ(prize, RewardDialogController::BoxPrize(claim, box));
            seen.insert(prize);
        }
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30, 50})) << "every prize of the table comes up";
}

TEST_F(RewardBoxesTest, OneBoxOpensAndPaysOnceAndTheOfferWaitsUntilThen) {
    SpinTheDay();
    ASSERT_TRUE(Active("Box_0")) << "the boxes follow the day's spin";
    EXPECT_TRUE(RewardDialogController::BoxesDue());
    const int coins = Data().coins;

    // Put off: the offer comes back at the next arrival on the map, even after a restart.
    ASSERT_EQ(Run("tap ButtonLater\nwait 10\n"), "");
    EXPECT_EQ(engine->Find("RewardPopup"), nullptr);
    EXPECT_EQ(Data().coins, coins);
    ArriveOnMap();
    EXPECT_FALSE(DailyRewardShowing()) << "the day is claimed";
    ASSERT_TRUE(Active("Box_0"));
    // The back key puts the boxes off as well, and only them: the map stays.
    ASSERT_EQ(Run("key escape\nwait 2s\n"), "");
    EXPECT_EQ(engine->Find("RewardPopup"), nullptr);
    EXPECT_EQ(ActiveScene(), SceneCatalog::kLevelMap);
    ArriveOnMap();
    ASSERT_TRUE(Active("Box_0"));

    // With the balance edited outside the game nothing is paid and the offer stays.
    Data().coins += 1000;
    ASSERT_EQ(Run("tap Box_0\nwait 2s\n"), "");
    EXPECT_EQ(Data().coins, coins + 1000);
    EXPECT_TRUE(RewardDialogController::BoxesDue());
    Data().coins -= 1000;

    ArriveOnMap();
    const int prize = RewardDialogController::BoxPrize(Data().lastClaimDailyRewardServerTime, 2);
    ASSERT_EQ(Run("tap Box_2\nwait 10\ntap Box_0\ntap Box_1\nwait 10\nexpect RewardMount\n"), "");
    EXPECT_EQ(Data().coins, coins + prize) << "one box, once";
    EXPECT_FALSE(CurrencyHandler::Alert());
    EXPECT_FALSE(RewardDialogController::BoxesDue());
    int opened = 0;
    for (const auto& b : RewardDialogController::instance->boxes) opened += b->opened;
    EXPECT_EQ(opened, 1);
    Seconds(5.5f);
    EXPECT_EQ(engine->Find("RewardPopup"), nullptr) << "the amount shows for a few seconds";
    ArriveOnMap();
    EXPECT_EQ(engine->Find("RewardPopup"), nullptr) << "nothing left to offer";
}

TEST(RewardBoxKillSweep, ThePrizeAndTheOffersEndLandTogether) {
    KillSweep s;
    s.work = fs::temp_directory_path() / ("qb-kill-" + std::to_string(::getpid()) + "-reward-box");
    // The day's spin taken and its window closed, the box still to be opened.
    s.prepare = [](const fs::path& data) {
        const std::string dir = " --data-dir '" + data.string() + "'";
        ASSERT_EQ(RunGameBinary("--headless --scene 1 --frames 5" + dir).status, 0);
        const fs::path spin = data.parent_path() / "spin.txt";
        std::ofstream(spin) << "wait 40\ntap ButtonSpin\nwaitfor ButtonVideoSpin\ntap ButtonClose\nwait 30\n"
                               "expect Box_0\n";
        ASSERT_EQ(
            RunGameBinary("--headless --scene 1 --clock-offset 90000 --script '" + spin.string() + "'" + dir).status,
            0);
    };
    // Back on the map the offer is there again; the second box is opened.
    s.args = "--scene 1 --clock-offset 90000 --width 270 --height 480";
    s.script = "wait 40\ntap Box_1\nwait 2s\n";
    s.project = [](const nlohmann::json& r) {
        return nlohmann::json{{"coins", r["coins"]}, {"sealed", r["coinsSealed"]}, {"boxDue", r["rewardBoxDue"]}};
    };
    auto r = RunKillSweep(s);
    std::cout << "reward box: " << r.writes << " durable writes, " << r.kills << " kills\n";
    EXPECT_GT(r.kills, 0);
    EXPECT_EQ(r.inconsistent, 0) << r.Faults();
    if (r.inconsistent == 0) fs::remove_all(s.work);
}

}  // namespace
}  // namespace qb::test
