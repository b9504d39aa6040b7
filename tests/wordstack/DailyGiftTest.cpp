/*
 * Walks the daily gift through its days: first start, the wait until midnight UTC, the pick, and
 * the save and reload. The engine owns a fixed wall clock that the test moves by hand, and the
 * manager takes the current day from it. What counts is the change of UTC date, not 24 hours gone
 * by, so the first gift is due just 12.1 hours after the start.
 */
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "wordstack/DailyGiftManager.h"

namespace qb::wordstack {
namespace {

// The gift counts UTC days on the device clock, stepped here by hand.
class DailyGiftTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto wall = std::make_unique<FixedWallClock>(kStart);
        // Taken before the move below, which leaves wall empty; the engine then owns the clock, so
        // this pointer is good only while engine lives.
        clock = wall.get();
        engine = std::make_unique<Engine>(EngineOptions{.assetsDir = QB_SOURCE_ASSETS,
                                                        .dataDir = std::filesystem::temp_directory_path(),
                                                        .createDisplay = false,
                                                        .wallClock = std::move(wall)});
    }
    static constexpr double kStart = 1798113600;  // 2026-12-24 12:00 UTC
    FixedWallClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
};

TEST_F(DailyGiftTest, TheFirstGiftComesTheNextUtcDayAndEachPickWaitsADayMore) {
    EXPECT_EQ(DailyGiftManager::DayText(DailyGiftManager::DayNumber(kStart)), "2026-12-24");
    EXPECT_EQ(DailyGiftManager::ParseDay("2026-12-24"), DailyGiftManager::DayNumber(kStart));
    EXPECT_EQ(DailyGiftManager::ParseDay("yesterday"), -1);

    DailyGiftManager gift;
    gift.LoadSave(nlohmann::json());  // first start: today is recorded, no gift yet
    EXPECT_EQ(gift.timestamp, "2026-12-24");
    EXPECT_FALSE(gift.GiftDue());
    clock->Set(kStart + 11.9 * 3600);  // 23:54 the same day
    EXPECT_FALSE(gift.GiftDue());
    clock->Set(kStart + 12.1 * 3600);  // just past midnight UTC
    EXPECT_TRUE(gift.GiftDue());
    const std::vector<Gift> gifts{{"coin", 20}, {"coin", 50}};
    // The pick may be either gift. It also writes today's date into timestamp, which closes the
    // gift until the next UTC day.
    Gift g = gift.PickGift(gifts);
    EXPECT_TRUE(g.giftAmount == 20 || g.giftAmount == 50);
    EXPECT_EQ(gift.timestamp, "2026-12-25");
    EXPECT_FALSE(gift.GiftDue());

    DailyGiftManager restored;
    restored.LoadSave(gift.Save());
    EXPECT_EQ(restored.timestamp, "2026-12-25");
    restored.LoadSave(nlohmann::json{{"timestamp", "garbage"}});  // unreadable: counts from today
    EXPECT_FALSE(restored.GiftDue());
}

}  // namespace
}  // namespace qb::wordstack
