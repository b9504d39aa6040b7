#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameScripts.h"
#include "KillSweep.h"
#include "navigation/MapCamera.h"
#include "navigation/NavFixture.h"
#include "progress/GameDataController.h"
#include "services/PurchaseJournal.h"
#include "services/StoreManager.h"
#include "services/TestStore.h"
#include "ui/dialogs/DialogController.h"

namespace qb::test {
namespace {

class Shop : public NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        StoreManager::ResetForTests();
        Load(1);
        shop = StoreManager::instance.get();
        ASSERT_NE(shop, nullptr);
        store = dynamic_cast<TestStore*>(shop->store());
        ASSERT_NE(store, nullptr) << "the desktop build sells through the test store";
    }
    void TearDown() override {
        StoreManager::ResetForTests();
        NavTest::TearDown();
    }
    int Coins() { return GameDataController::instance->coins; }
    bool Showing(DialogType t) { return DialogController::instance->IsDialogShowing(t); }
    // A restart over the same data folder: a new engine, the game loads what is on disk.
    void Restart() {
        engine.reset();
        PreferenceDatabase::CloseShared();
        PreferenceDatabase::OpenShared(dataDir);
        ResetStatics();
        StoreManager::ResetForTests();
        engine = std::make_unique<Engine>(
            EngineOptions{.assetsDir = QB_SOURCE_ASSETS, .dataDir = dataDir, .createDisplay = false});
        SceneCatalog::RegisterAll(engine->scenes());
        Load(1);
    }

    StoreManager* shop = nullptr;
    TestStore* store = nullptr;
};

TEST_F(Shop, APurchasePaysItsPackOnceACancelPaysNothingAFailureSaysSo) {
    const int start = Coins();
    StoreManager::Buy("coins_500");
    EXPECT_EQ(Coins(), start) << "paid only once the store answers";
    Frames(60);
    EXPECT_EQ(Coins(), start + 500);
    EXPECT_TRUE(Showing(DialogType::PurchaseSuccess));
    EXPECT_TRUE(store->Unacknowledged().empty());
    Frames(300);
    EXPECT_EQ(Coins(), start + 500);

    DialogController::instance->CloseCurrentDialog();
    Frames(30);
    store->mode = TestStore::Mode::Cancel;
    StoreManager::Buy("coins_500");
    Frames(60);
    EXPECT_EQ(Coins(), start + 500);
    EXPECT_FALSE(DialogController::instance->IsDialogShowing());

    store->mode = TestStore::Mode::Fail;
    StoreManager::Buy("coins_1200");
    Frames(60);
    EXPECT_EQ(Coins(), start + 500);
    EXPECT_TRUE(Showing(DialogType::PurchaseFailed));
}

TEST_F(Shop, TheMapKeepsStillWhileTheShopIsOpen) {
    ASSERT_TRUE(MapCamera::instance);
    ASSERT_TRUE(MapCamera::instance->canScroll);
    DialogController::instance->ShowDialog(DialogType::Shop, DialogShow::REPLACE_CURRENT);
    Frames(30);
    EXPECT_FALSE(MapCamera::instance->canScroll);
    DialogController::instance->CloseCurrentDialog();
    Frames(30);
    EXPECT_TRUE(MapCamera::instance->canScroll);
}

TEST_F(Shop, AnOrderInterruptedAnywhereIsCreditedExactlyOnceAtTheNextStart) {
    // Where a crash can leave a paid order: the store holds it unacknowledged, and the journal
    // has nothing, a pending entry from before the save, a pending entry after the save, or a
    // credited entry.
    struct Case {
        const char* name;
        std::optional<PurchaseJournal::State> journal;
        bool coinsSaved;
        int expectGain;
    };
    const Case cases[] = {
        {"paid, nothing written yet", std::nullopt, false, 500},
        {"pending, coins not saved", PurchaseJournal::State::Pending, false, 500},
        {"pending, coins saved", PurchaseJournal::State::Pending, true, 0},
        {"credited, not acknowledged", PurchaseJournal::State::Credited, true, 0},
    };
    int order = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = "TEST-" + std::to_string(++order);
        const int before = Coins();
        {
            std::ofstream(dataDir / TestStore::kFileName)
                << R"({"next": 900, "owned": [{"order": ")" << id << R"(", "product": "coins_500"}]})";
            PurchaseJournal j(dataDir);
            if (c.journal) j.Put({id, "coins_500", 500, before, *c.journal});
        }
        if (c.coinsSaved) {
            GameDataController::instance->coins += 500;
            GameDataController::instance->Save();
        }
        const int onDisk = Coins();
        Restart();
        EXPECT_EQ(Coins(), onDisk + c.expectGain);
        EXPECT_EQ(Coins(), before + 500) << "the player has the pack exactly once";
        EXPECT_TRUE(StoreManager::instance->store()->Unacknowledged().empty());
        Restart();
        EXPECT_EQ(Coins(), before + 500) << "a further start pays nothing more";
    }
}

// The real binary killed after every durable write of a purchase: the next start has the pack
// exactly once.
TEST(ShopKillSweep, APurchaseKilledAtAnyWriteIsCreditedOnce) {
    KillSweep s;
    s.work = std::filesystem::temp_directory_path() / ("qb-kill-shop-" + std::to_string(::getpid()));
    s.prepare = [](const std::filesystem::path& data) {
        ASSERT_EQ(RunGameBinary("--headless --scene 1 --frames 3 --data-dir '" + data.string() + "'").status, 0);
    };
    s.args = "--scene 1";
    s.script = "wait 60\ntap CoinPill\nwait 30\ntap ButtonBuy_coins_500\nwait 1s\n";
    s.project = [](const nlohmann::json& r) { return nlohmann::json{{"coins", r.value("coins", -1)}}; };
    auto r = RunKillSweep(s);
    std::cout << "purchase: " << r.writes << " durable writes, " << r.kills << " kills\n";
    EXPECT_GT(r.kills, 1);
    EXPECT_EQ(r.inconsistent, 0) << r.Faults();
    if (r.inconsistent == 0) std::filesystem::remove_all(s.work);
}

}  // namespace
}  // namespace qb::test
