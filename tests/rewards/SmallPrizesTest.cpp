// The update prize: versions compared number by number, paid once per update.
#include "RewardsFixture.h"
#include "progress/CurrencyHandler.h"
#include "rewards/UpdatePrizeController.h"

namespace qb::test {
namespace {

TEST(VersionOrderTest, VersionsCompareNumberByNumber) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {
        {"1.0.0", "1.0.1", -1}, {"1.9.1", "1.10", -1},  {"1.10", "1.9.1", 1},
        {"2.0", "2.0.0", 0},    {"1.0.10", "1.0.9", 1}, {"0.1.0", "0.1.0", 0},
    };
    for (const Case& c : cases) {
        auto order = UpdatePrizeController::CompareVersions(c.a, c.b);
        ASSERT_TRUE(order) << c.a << " vs " << c.b;
        EXPECT_EQ(*order, c.order) << c.a << " vs " << c.b;
    }
    for (const char* bad : {"", "1.0-beta", "1..0", ".1", "1.", "v1"})
        EXPECT_FALSE(UpdatePrizeController::CompareVersions(bad, "1.0")) << bad;
}

class UpdatePrizeTest : public RewardsTest {
protected:
    void TearDown() override {
        GameDataController::appVersion = QB_VERSION;
        RewardsTest::TearDown();
    }
    void Launch() { Load(SceneCatalog::kHome, 6); }
};

TEST_F(UpdatePrizeTest, UpdatingFrom100To101PaysOnceAndAFreshInstallNothing) {
    GameDataController::appVersion = "1.0.0";
    Launch();
    EXPECT_EQ(Data().coins, 300) << "a fresh install records its version and pays nothing";
    EXPECT_FALSE(DialogController::instance->IsDialogShowing(DialogType::updatePrize));

    GameDataController::appVersion = "1.0.1";
    Launch();
    EXPECT_EQ(Data().coins, 300 + 130);
    EXPECT_EQ(Data().curAppVersion, "1.0.1");
    EXPECT_TRUE(DialogController::instance->IsDialogShowing(DialogType::updatePrize));
    EXPECT_FALSE(CurrencyHandler::Alert());
    Data().Load();
    EXPECT_EQ(Data().data->coins(), 430) << "saved";
    EXPECT_EQ(Data().data->curAppVersion(), "1.0.1");

    Launch();
    EXPECT_EQ(Data().coins, 430) << "the next start pays nothing";

    // 1.10 comes after 1.9.1.
    Data().curAppVersion = "1.9.1";
    Data().Save();
    GameDataController::appVersion = "1.10";
    Launch();
    EXPECT_EQ(Data().coins, 560);
}

}  // namespace
}  // namespace qb::test
