// The daily spin killed after each of its durable writes: the next launch has the prize and the
// claim together or neither, and spinning again pays once.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "GameScripts.h"
#include "KillSweep.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

TEST(DailySpinKillSweep, ThePrizeAndItsClaimLandTogether) {
    test::KillSweep s;
    s.work = fs::temp_directory_path() / ("qb-kill-" + std::to_string(::getpid()) + "-daily-spin");
    // A fresh install that has seen the map once: the daily period has started.
    s.prepare = [](const fs::path& data) {
        ASSERT_EQ(test::RunGameBinary("--headless --scene 1 --frames 5 --data-dir '" + data.string() + "'").status, 0);
    };
    // A day later on the map; the spin button sits under the wheel (taps the map when the window
    // is not there, which changes nothing).
    s.args = "--scene 1 --clock-offset 90000 --width 270 --height 480";
    s.script = "wait 40\ntap 540,1505\nwait 10s\n";
    s.project = [](const nlohmann::json& r) {
        const long long claim = r.value("lastDailyClaim", 0LL);
        return nlohmann::json{{"coins", r["coins"]},
                              {"sealed", r["coinsSealed"]},
                              {"claimedADayOn", claim > static_cast<long long>(std::time(nullptr)) + 3600}};
    };
    auto r = test::RunKillSweep(s);
    std::cout << "daily spin: " << r.writes << " durable writes, " << r.kills << " kills\n";
    EXPECT_GT(r.kills, 0);
    EXPECT_EQ(r.inconsistent, 0) << r.Faults();
    if (r.inconsistent == 0) fs::remove_all(s.work);
}

}  // namespace
}  // namespace qb
