/*
 * Drives the advertising manager on a running home screen and checks what its callers are told.
 * Tests pick how the network behaves, ask for an ad and then step frames, because answers come in
 * later frames and not inside the request. Ask appends each answer to a shared list, so its size
 * shows how often the caller was answered and its contents show whether the video counted as
 * watched. The manager is reached through static state, which is reset around each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "navigation/NavFixture.h"
#include "platform/ui/Button.h"
#include "services/AdManager.h"
#include "services/HouseAdCard.h"
#include "services/HouseAdNetwork.h"
#include "ui/dialogs/DialogController.h"

namespace qb::test {
namespace {

// The real home screen with the persistent advertising manager over the test network.
class Ads : public NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        // Drops any manager left by an earlier test before the scene loads, so the pointer taken
        // below belongs to this test. The pointer does not own the manager and must not be used
        // after the reset in TearDown.
        AdManager::ResetForTests();
        Load(0);
        ads = AdManager::instance.get();
        ASSERT_NE(ads, nullptr);
    }
    void TearDown() override {
        AdManager::ResetForTests();
        NavTest::TearDown();
    }
    // Asks for a video and counts the answers it gets.
    void Ask() {
        AdManager::ShowRewardedVideoAD([this](bool watched) { answers.push_back(watched); });
    }
    bool Showing(DialogType t) { return DialogController::instance && DialogController::instance->IsDialogShowing(t); }
    // The panel pointer can be null, which counts as not waiting.
    bool Waiting() { return ads->waitPanel && ads->waitPanel->activeSelf(); }

    AdManager* ads = nullptr;
    std::vector<bool> answers;
};

TEST_F(Ads, RewardedAnswersOnceAndOnlyAWatchedVideoSaysYes) {
    struct Case {
        TestAdNetwork::Mode mode;
        bool watched;
        // Left empty when the outcome should open no dialog at all.
        std::optional<DialogType> dialog;
    };
    const Case cases[] = {
        {TestAdNetwork::Mode::Fill, true, std::nullopt},
        {TestAdNetwork::Mode::Skip, false, std::nullopt},
        {TestAdNetwork::Mode::Error, false, DialogType::adsProcessError},
        {TestAdNetwork::Mode::NoFill, false, DialogType::noAdsReady},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TestAdNetwork::ModeName(c.mode));
        // The cases share one scene, so a dialog opened by the previous case is closed and given
        // 60 frames to go before the next one is judged.
        if (DialogController::instance) DialogController::instance->CloseCurrentDialog();
        Frames(60);
        answers.clear();
        ads->UseTestNetwork(c.mode);
        Ask();
        EXPECT_TRUE(answers.empty()) << "never answers inside the request";
        Frames(2);
        // With nothing to play, the request may be over by now, so NoFill is not required to show
        // the wait panel.
        EXPECT_TRUE(Waiting() || c.mode == TestAdNetwork::Mode::NoFill);
        Frames(120);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.watched);
        EXPECT_FALSE(Waiting());
        if (c.dialog) EXPECT_TRUE(Showing(*c.dialog));
        if (!c.dialog) EXPECT_FALSE(DialogController::instance->IsDialogShowing());
    }
}

TEST_F(Ads, NetworksAreTriedInOrderAndTheFallbackLoadsWhenNoneFills) {
    auto& m = ads->mediation();
    m.Clear();
    auto* primary =
        static_cast<TestAdNetwork*>(m.Add(std::make_unique<TestAdNetwork>(TestAdNetwork::Mode::NoFill, "A")));
    auto* second =
        static_cast<TestAdNetwork*>(m.Add(std::make_unique<TestAdNetwork>(TestAdNetwork::Mode::NoFill, "B")));
    auto* third = static_cast<TestAdNetwork*>(m.Add(std::make_unique<TestAdNetwork>(TestAdNetwork::Mode::Fill, "C")));
    auto* last = static_cast<TestAdNetwork*>(m.Add(std::make_unique<TestAdNetwork>(TestAdNetwork::Mode::NoFill, "D")));
    // A is listed five times and never fills, yet the request gets past it and B to C, which shows
    // once. D comes after C and is not asked to show.
    ads->avalibaleRewardedAdsNetworks = {"A", "A", "A", "A", "A", "B", "C", "D"};
    Ask();
    Frames(60);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(third->shows, 1);
    EXPECT_EQ(primary->shows + second->shows + last->shows, 0);

    // Now no network fills. The caller is told false, and D, last in the order, gets exactly one
    // more load request for a later try.
    third->SetMode(TestAdNetwork::Mode::NoFill);
    const int fallbackLoads = last->loads;
    answers.clear();
    Ask();
    Frames(10);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(last->loads, fallbackLoads + 1) << "the fallback network is asked to load";
    EXPECT_TRUE(Showing(DialogType::noAdsReady));
}

TEST_F(Ads, InterstitialsThinOutWhileOneIsPendingAndComeBackAfterIt) {
    ads->UseTestNetwork(TestAdNetwork::Mode::Fill);
    TestAdNetwork* net = ads->testNetwork();
    // Two seconds of play keep the first ad pending while the next two requests arrive.
    net->playSeconds = 2;
    int results = 0;
    auto ask = [&] { AdManager::ShowInterstitialAD([&](bool) { ++results; }); };
    ask();  // step 0: shows
    Frames(3);
    ask();  // step 1: nothing
    ask();  // step 2: nothing
    Frames(3);
    EXPECT_EQ(net->shows, 1);
    // Each request raises the counter, even one that shows nothing: 0 to 1 to 2 to 3, with a
    // single show at step 0.
    EXPECT_EQ(AdManager::interstitialAdStepNumber, 3);
    // Long enough for the ad to end. Its result sets the counter back to 0, and three requests
    // have produced one result.
    Frames(150);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(AdManager::interstitialAdStepNumber, 0);
    ask();  // counter back at 0: shows again
    Frames(3);
    EXPECT_EQ(net->shows, 2);
    ask();
    ask();
    // Makes another interstitial ready by hand. The last show was at step 0 and the two requests
    // after it were steps 1 and 2, so the next one is step 3 and may show again.
    net->Load(AdFormat::Interstitial);
    ask();  // the fourth request in a row (step 3) runs again
    Frames(3);
    EXPECT_EQ(net->shows, 3);
}

TEST_F(Ads, ARequestWhileAVideoPlaysTakesOverItsAnswerWithoutASecondShow) {
    ads->UseTestNetwork(TestAdNetwork::Mode::Fill);
    // One second of play means the video is still running when the second request comes three
    // frames later.
    ads->testNetwork()->playSeconds = 1;
    int first = 0;
    AdManager::ShowRewardedVideoAD([&](bool) { ++first; });
    Frames(3);
    Ask();
    Frames(120);
    EXPECT_EQ(first, 0) << "the replaced caller is never called";
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(ads->testNetwork()->shows, 1);
    EXPECT_FALSE(Waiting());
}

TEST_F(Ads, OfflineShowsNoInternetAndNeverCallsBackWhenTheNetworkNeedsIt) {
    auto& m = ads->mediation();
    m.Clear();
    // Would fill like the plain test network, but says that it needs a connection, so being
    // offline is what stops the request.
    struct Online : TestAdNetwork {
        using TestAdNetwork::TestAdNetwork;
        bool NeedsConnection() const override { return true; }
    };
    m.Add(std::make_unique<Online>(TestAdNetwork::Mode::Fill, "net"));
    AdManager::networkReachable = [] { return false; };
    Ask();
    Frames(60);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(Showing(DialogType::NoInternet));
    EXPECT_FALSE(Waiting());
}

TEST_F(Ads, HouseCardPaysOnlyAfterItsCountdownAndASkipOrLeavingPaysNothing) {
    // Passing no mode leaves the house network as the default one, so the real card and its
    // buttons are used.
    ads->UseTestNetwork(std::nullopt);
    ASSERT_EQ(ads->mediation().DefaultName(), HouseAdNetwork::kName);
    auto card = [&]() -> HouseAdCard* { return engine->FindObjectOfType<HouseAdCard>(); };
    auto tap = [&](const char* name) {
        GameObject* b = engine->Find(name);
        ASSERT_NE(b, nullptr) << name;
        b->GetComponent<Button>()->Click();
    };

    // Skipped: nothing.
    Ask();
    Frames(4);
    ASSERT_NE(card(), nullptr);
    EXPECT_NE(engine->Find("ButtonSkipAd"), nullptr);
    tap("ButtonSkipAd");
    Frames(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(card(), nullptr);

    // Watched to the end and claimed: paid once.
    answers.clear();
    Ask();
    Frames(4);
    card()->Claim();  // too early: nothing happens
    Frames(2);
    EXPECT_TRUE(answers.empty());
    // Waits out the countdown length held by the card itself. After it the skip button is gone and
    // the claim button can be tapped.
    Seconds(card()->seconds);
    EXPECT_EQ(engine->Find("ButtonSkipAd"), nullptr);
    tap("ButtonClaimAd");
    // No frame runs between the two taps, so the button is still found, and the second tap must
    // not add another answer.
    tap("ButtonClaimAd");
    Frames(2);
    EXPECT_EQ(answers, std::vector<bool>{true});

    // The scene goes away under the card: not watched.
    answers.clear();
    Ask();
    Frames(4);
    ASSERT_NE(card(), nullptr);
    // Loading another scene removes the card without a tap. The caller still gets its one answer,
    // false, and is not left waiting.
    Load(1, 10);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

}  // namespace
}  // namespace qb::test
