#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "GameScripts.h"

namespace qb::test {
namespace {

namespace fs = std::filesystem;

// A new player runs out of coins on hints, watches the house video for one more, buys a pack in
// the test store, and the progress report shows all of it.
TEST(CoinsEndToEnd, HintsThenAVideoHintThenACoinPack) {
    const fs::path data = fs::temp_directory_path() / ("qb-e2e-coins-" + std::to_string(::getpid()));
    fs::remove_all(data);
    std::ostringstream script;
    script << "wait 2s\n";
    for (int i = 0; i < 6; ++i) script << "tap ButtonHint\nwait 40\n";
    script << "expect-not ShopDialog\n"
              "tap ButtonHint\nwaitfor ShopDialog\nwait 30\n"  // no coins left: the shop opens
              "tap ButtonClose\nwait 30\n"
              "waitfor ButtonVideoHint\ntap ButtonVideoHint\nwaitfor VideoAcceptPanel\ntap ButtonWatch\n"
              "waitfor ButtonClaimAd\ntap ButtonClaimAd\nwait 1s\n"
              "tap CoinPill\nwaitfor ShopDialog\nwait 30\nexpect TestStoreNotice\n"
              "tap ButtonBuy_coins_500\nwaitfor PurchaseSuccess\nwait 30\n";
    const fs::path file = data.string() + "-script.txt";
    std::ofstream(file) << script.str();
    GameRun play = RunGameBinary("--headless --scene 2 --level 300 --data-dir '" + data.string() + "' --script '" +
                                 file.string() + "'");
    ASSERT_EQ(play.status, 0);
    GameRun report = RunGameBinary("--print-progress --data-dir '" + data.string() + "'");
    ASSERT_EQ(report.status, 0);
    auto j = nlohmann::json::parse(report.out);
    EXPECT_EQ(j["coins"], 500) << "300 spent on six hints, then one pack of 500";
    EXPECT_EQ(j["videoAllowance"], 2) << "one hint video used";
    fs::remove_all(data);
    fs::remove(file);
}

}  // namespace
}  // namespace qb::test
