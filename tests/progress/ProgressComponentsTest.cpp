// The progress components inside a running headless engine: the persistent game data controller,
// the currency start task, the balance label and the flying coin.
#include <gtest/gtest.h>

#include "PersistFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "progress/CoinSeal.h"
#include "progress/CurrencyController.h"
#include "progress/CurrencyHandler.h"
#include "ui/CurrencyBallance.h"
#include "ui/PluginExtension.h"
#include "ui/RubyFly.h"

namespace qb {
namespace {

// Runs a displayless engine on the fixture's temporary folder, with two scenes that each create a
// controller and a currency handler. Tests begin with scene 0 loaded and one frame already run.
class ProgressComponentsTest : public testing::PersistFixture {
protected:
    void SetUp() override {
        // The base goes first because the engine options below need its folder.
        PersistFixture::SetUp();
        engine = std::make_unique<Engine>(
            EngineOptions{.assetsDir = QB_SOURCE_ASSETS, .dataDir = dir.path(), .createDisplay = false});
        // Both scenes carry a game data controller, like every first scene of a launch would.
        for (int index : {0, 1}) {
            engine->scenes().Register(index, "S" + std::to_string(index), [](Scene&) {
                Engine::Get().CreateObject("GameData")->AddComponent<GameDataController>();
                Engine::Get().CreateObject("Currency")->AddComponent<CurrencyHandler>();
            });
        }
        engine->scenes().LoadScene(0);
        engine->Frame();
    }
    void TearDown() override {
        // The engine goes first, so its objects are torn down while the preferences and folder
        // still exist. The static instance is then cleared; left in place, it would make the next
        // test's controller look like a duplicate.
        engine.reset();
        GameDataController::instance.reset();
        PersistFixture::TearDown();
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(ProgressComponentsTest, ControllerPersistsAndADuplicateRemovesItself) {
    GameDataController* first = GameDataController::instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->coins, 300);
    EXPECT_EQ(first->dataDir(), dir.path());
    EXPECT_FALSE(first->networkStatusUrl.empty());
    // Scene 1 creates a controller of its own while the first is still alive, which is the
    // duplicate being tested.
    engine->scenes().LoadScene(1);
    engine->RunFrames(3);
    EXPECT_EQ(GameDataController::instance.get(), first);
    // The instance pointer alone would not reveal a leftover duplicate, so the object trees of all
    // loaded scenes are searched.
    std::vector<GameDataController*> all;
    engine->scenes().ForEachLoaded([&](Scene& s) {
        for (auto& r : s.roots()) r->GetComponentsInChildren<GameDataController>(all);
    });
    EXPECT_EQ(all.size(), 1u);
}

TEST_F(ProgressComponentsTest, CurrencyStartTaskRunsAfterTheFirstFrame) {
    engine->RunFrames(2);
    EXPECT_EQ(CurrencyHandler::GetExtraWordStep(), 1);
    EXPECT_EQ(CurrencyHandler::GetVideoPrizeMount(), 30);
}

TEST_F(ProgressComponentsTest, BalanceLabelFollowsEveryChange) {
    GameObject* obj = engine->CreateObject("Balance");
    Text* text = obj->AddComponent<Text>();
    obj->AddComponent<CurrencyBallance>();
    // The label is filled in during this frame, not when the component is added.
    engine->Frame();
    EXPECT_EQ(text->text(), PluginExtension::ConvertArabicNumerals("300"));
    // No frame runs between the payment and the check, so the label must be updated within the
    // call itself.
    CurrencyController::CurrencyCoinManageIncrease(7);
    EXPECT_EQ(text->text(), PluginExtension::ConvertArabicNumerals("307"));
    EXPECT_EQ(CurrencyBallance::BalanceText(1024), "١٠٢٤");
    engine->Destroy(obj);
    // The destroyed object is gone after this frame, so `obj` and `text` must not be used from
    // here on.
    engine->Frame();
    CurrencyController::CurrencyCoinManageIncrease(1);  // no listener left behind
    EXPECT_FALSE(CurrencyController::onBalanceChanged.HasListeners());
}

TEST_F(ProgressComponentsTest, PaidCoinsReachTheCounterAsTheyLandAndLandingPaysNothing) {
    auto* gdc = GameDataController::instance.get();
    GameObject* obj = engine->CreateObject("Balance");
    Text* text = obj->AddComponent<Text>();
    obj->AddComponent<CurrencyBallance>();
    GameObject* coin = engine->CreateObject("RubyFly");
    auto* fly = coin->AddComponent<RubyFly>();
    engine->Frame();
    // Coins in flight are counted before they are paid. The label shows the balance less those in
    // flight, here 302 - 2 = 300; in the opposite order it would jump to 302 at the payment.
    CurrencyBallance::coinsInFlight += 2;
    CurrencyController::CurrencyCoinManageIncrease(2);
    EXPECT_EQ(gdc->coins, 302) << "paid, and saved, at once";
    EXPECT_EQ(text->text(), PluginExtension::ConvertArabicNumerals("300")) << "the counter waits for the coins";
    // Each landing takes one coin off the flight count, which stops at zero: 302 - 1, then 302 - 0
    // twice.
    for (const char* shown : {"301", "302", "302"}) {  // the third landing has nothing left to bring
        // Landing switches the coin off, so it is switched on again for each round.
        coin->SetActive(true);
        fly->OnMoveComplete();
        EXPECT_EQ(text->text(), PluginExtension::ConvertArabicNumerals(shown));
        EXPECT_FALSE(coin->activeSelf()) << "back to the pool";
    }
    EXPECT_EQ(gdc->coins, 302);
}

}  // namespace
}  // namespace qb
