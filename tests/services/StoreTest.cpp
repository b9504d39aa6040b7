/*
 * Buys coin packs and checks that each is credited exactly once, wherever the purchase is
 * interrupted. The Shop fixture runs the game in process against TestStore; its restart test
 * writes the store's file and the purchase journal by hand, as a crash would leave them, and
 * checks what the next start pays. The last test does the same with the real binary, killing it
 * after successive durable writes and comparing the coins with those before and after an unbroken
 * purchase. Both rely on successive starts sharing one data folder.
 */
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
        // The cast reaches the test store's mode, which decides whether the next purchase is paid,
        // cancelled or failed.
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
        // The old engine goes before its database closes, and the statics are reset before the new
        // engine loads. Otherwise the new run could carry on with values from memory and prove
        // nothing about the disk.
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

    // Both pointers belong to the load made in SetUp. Restart does not renew them, so a test that
    // restarts goes through StoreManager::instance instead.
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
    // A long further wait, in which a late second credit would show.
    Frames(300);
    EXPECT_EQ(Coins(), start + 500);

    // The success dialog has to be closed here, or the check below that a cancel shows no dialog
    // could not hold.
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
    // Scrolling must be allowed beforehand, so that the change below can be put down to the shop.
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
        // Whether the pack's 500 coins are already in the saved progress when the restart comes.
        bool coinsSaved;
        // Coins the restart itself must add: 500 if the save lacks the pack, 0 if it has it.
        int expectGain;
    };
    const Case cases[] = {
        {"paid, nothing written yet", std::nullopt, false, 500},
        {"pending, coins not saved", PurchaseJournal::State::Pending, false, 500},
        {"pending, coins saved", PurchaseJournal::State::Pending, true, 0},
        {"credited, not acknowledged", PurchaseJournal::State::Credited, true, 0},
    };
    // The cases share one data folder, so each takes a new order id, from TEST-101 to TEST-104. A
    // journal entry left by an earlier case then cannot match the current order.
    int order = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = "TEST-" + std::to_string(++order);
        const int before = Coins();
        {
            // Opening the stream empties the file, so this order is the only one the store holds.
            // The stream is a temporary and is closed at the end of the statement.
            std::ofstream(dataDir / TestStore::kFileName)
                << R"({"next": 900, "owned": [{"order": ")" << id << R"(", "product": "coins_500"}]})";
            // The enclosing block ends the life of this journal before Restart opens the same
            // folder.
            PurchaseJournal j(dataDir);
            // Both pending cases write the same kind of entry, with the balance from before the
            // purchase. From 200 coins the entry says 200 either way, and only the saved balance,
            // 200 or 700, shows whether the pack was paid.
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

// The real binary killed after every durable write from the tap on a pack to the end of the run:
// the next start has the pack exactly once (or, killed before the store took the order, not at
// all, and buying again then gives it once).
TEST(ShopKillSweep, APurchaseKilledAtAnyWriteIsCreditedOnce) {
    namespace fs = std::filesystem;
    KillSweep s;
    s.work = fs::temp_directory_path() / ("qb-kill-shop-" + std::to_string(::getpid()));
    s.args = "--scene 1";
    s.script =
        "wait 60\ntap CoinPill\nwait 30\nlog purchase begins\ntap ButtonBuy_coins_500\nwait 1s\nlog purchase done\n";
    // Only coins are compared, so other progress that differs between a cut run and an unbroken
    // one does not count as a fault. A report without coins gives -1.
    s.project = [](const nlohmann::json& r) { return nlohmann::json{{"coins", r.value("coins", -1)}}; };
    fs::remove_all(s.work);
    const fs::path base = s.work / "before", run = s.work / "run", script = s.work / "action.txt";
    fs::create_directories(base);
    std::ofstream(script) << s.script;
    // A short first run creates the starting data. Every later run works on a copy of it, so the
    // numbering of writes begins from the same state each time.
    ASSERT_EQ(RunGameBinary("--headless --scene 1 --frames 3 --data-dir " + detail::Quote(base)).status, 0);
    std::string error;
    const nlohmann::json before = detail::Report(base, s, &error);

    // An unbroken run, its writes listed: where the purchase starts, and what it ends with.
    detail::CopyFolder(base, run);
    // The child process inherits this variable and lists its writes in the output. It is unset
    // straight after, so only this run is traced.
    setenv("QB_TRACE_WRITES", "1", 1);
    GameRun traced = RunGameBinary(
        "--headless " + s.args + " --script " + detail::Quote(script) + " --data-dir " + detail::Quote(run), true);
    unsetenv("QB_TRACE_WRITES");
    ASSERT_EQ(traced.status, 0) << traced.out;
    const nlohmann::json done = detail::Report(run, s, &error);
    // If the purchase changed nothing in the report, the before and after checks in the sweep
    // could not tell the two apart.
    ASSERT_NE(done, before);
    // Counts the write messages that begin before the given position in the output. Set against
    // the script's log marks, this turns a place in the script into a write number.
    auto count = [&](std::size_t upTo) {
        int n = 0;
        for (auto at = traced.out.find("durable write "); at != std::string::npos && at < upTo;
             at = traced.out.find("durable write ", at + 1))
            ++n;
        return n;
    };
    const auto mark = traced.out.find("script: purchase begins");
    ASSERT_NE(mark, std::string::npos);
    const auto end = traced.out.find("script: purchase done");
    ASSERT_NE(end, std::string::npos);
    // With 12 writes before the purchase begins and 19 by its end, the sweep kills after writes 13
    // to 19. Writes made while the game starts up are left out.
    const int first = count(mark) + 1, last = count(end);
    ASSERT_GT(last, first);

    int kills = 0;
    for (int k = first; k <= last; ++k) {
        SCOPED_TRACE("killed after durable write " + std::to_string(k));
        detail::CopyFolder(base, run);
        const int status = detail::Play(run, script, s, k);
        // A zero status means the run reached its end without being killed, so there was no write
        // number k and higher numbers are pointless.
        if (status == 0) break;
        ++kills;
        // A plain start without the script comes before the state is read, because settling an
        // interrupted order is the work of the next start.
        ASSERT_EQ(RunGameBinary("--headless --scene 1 --frames 5 --data-dir " + detail::Quote(run)).status, 0);
        const nlohmann::json state = detail::Report(run, s, &error);
        if (state == done) continue;
        ASSERT_EQ(state, before) << "neither before nor after the purchase";
        // Here 0 in place of a write number means no kill, so the whole purchase must run through.
        ASSERT_EQ(detail::Play(run, script, s, 0), 0);
        EXPECT_EQ(detail::Report(run, s, &error), done) << "buying again gives the pack once";
    }
    std::cout << "purchase: kills after writes " << first << " to " << last << ", " << kills << " kills\n";
    // Guards against a sweep that passes because almost no run was actually cut.
    EXPECT_GT(kills, 3);
    // After a failure the folder stays, so the data of the failing run can be examined.
    if (!HasFailure()) fs::remove_all(s.work);
}

}  // namespace
}  // namespace qb::test
