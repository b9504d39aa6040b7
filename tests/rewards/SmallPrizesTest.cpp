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
    // In "1.9.1" against "1.10" the second numbers decide, 9 before 10, where comparing characters
    // would give the opposite order. A missing number counts as zero, so "2.0" equals "2.0.0".
    const Case cases[] = {
        {"1.0.0", "1.0.1", -1}, {"1.9.1", "1.10", -1},  {"1.10", "1.9.1", 1},
        {"2.0", "2.0.0", 0},    {"1.0.10", "1.0.9", 1}, {"0.1.0", "0.1.0", 0},
    };
    for (const Case& c : cases) {
        auto order = UpdatePrizeController::CompareVersions(c.a, c.b);
        // The result is an optional, so this has to stop the test before the next line
        // dereferences an empty one.
        ASSERT_TRUE(order) << c.a << " vs " << c.b;
        EXPECT_EQ(*order, c.order) << c.a << " vs " << c.b;
    }
    // Each part between dots must be a plain number: empty parts, letters and suffixes give no
    // order at all, rather than a guess.
    for (const char* bad : {"", "1.0-beta", "1..0", ".1", "1.", "v1"})
        EXPECT_FALSE(UpdatePrizeController::CompareVersions(bad, "1.0")) << bad;
}

class UpdatePrizeTest : public RewardsTest {
protected:
    void TearDown() override {
        // appVersion is static and would otherwise carry a made-up version into the tests that run
        // later in this process.
        GameDataController::appVersion = QB_VERSION;
        RewardsTest::TearDown();
    }
    // Arriving at home stands in for starting the game; the frames give the prize time to be paid
    // and its window to show.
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
    // Reading the data back shows that the coins and the version were both stored. If the version
    // were lost, the next start would pay again.
    Data().Load();
    EXPECT_EQ(Data().data->coins(), 430) << "saved";
    EXPECT_EQ(Data().data->curAppVersion(), "1.0.1");

    Launch();
    EXPECT_EQ(Data().coins, 430) << "the next start pays nothing";

    // 1.10 comes after 1.9.1.
    Data().curAppVersion = "1.9.1";
    // Saved so that the next launch takes 1.9.1 as the version last run. The step to 1.10 then
    // pays the same 130, from 430 to 560.
    Data().Save();
    GameDataController::appVersion = "1.10";
    Launch();
    EXPECT_EQ(Data().coins, 560);
}

}  // namespace
}  // namespace qb::test

#include "platform/fx/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/PrizeBagController.h"
#include "rewards/RewardBox.h"
#include "rewards/Treasure.h"
#include "rewards/TreasureController.h"
#include "ui/CExtension.h"

namespace qb::test {
namespace {

TEST_F(RewardsTest, ThePrizeBagShowsTheNextExtraWordPrizeThenGoes) {
    Load(SceneCatalog::kHome, 2);
    CurrencyHandler::SetExtraWordTarget(5);
    CurrencyHandler::SetExtraWordStep(2);
    GameObject* bag = engine->CreateObject("PrizeBag");
    auto* label = bag->AddComponent<Text>();
    // The bag stays inactive while its label and animation are assigned, so the controller has
    // both when it is activated.
    bag->SetActive(false);
    auto* c = bag->AddComponent<PrizeBagController>();
    c->coinMount = label;
    c->anim = AnimationClip("Bag", 0.5f);
    bag->SetActive(true);
    Text expected;
    CExtension::SetText(&expected, "+١٠");
    EXPECT_EQ(label->text(), expected.text());
    // The clip lasts 0.5 s, so the bag should go after 1.0 s. It is looked for at 0.9 s, when it
    // must still be there, and again at 1.2 s.
    Seconds(0.9f);
    EXPECT_NE(engine->Find("PrizeBag"), nullptr);
    Seconds(0.3f);
    EXPECT_EQ(engine->Find("PrizeBag"), nullptr) << "gone after twice its animation";
}

TEST_F(RewardsTest, OnlyOneRewardBoxOpens) {
    Load(SceneCatalog::kHome, 2);
    GameObject* popup = engine->CreateObject("Popup");
    popup->AddComponent<RewardDialogController>();
    RewardBox* boxes[2];
    for (auto*& b : boxes) {
        GameObject* o = popup->CreateChild("Box");
        b = o->AddComponent<RewardBox>();
        b->RewardBoxIcon = o->AddComponent<Image>();
        // The first sprite is the closed box and the second the open one.
        b->boxSpriteStatus = {"gen:box-closed", "gen:box-open"};
    }
    engine->Frame();
    EXPECT_EQ(boxes[0]->RewardBoxIcon->sprite, "gen:box-closed");
    // The repeated click and the click on the other box must both change nothing once the first
    // box is open.
    boxes[0]->OnBoxClick();
    boxes[0]->OnBoxClick();
    boxes[1]->OnBoxClick();
    EXPECT_EQ(boxes[0]->RewardBoxIcon->sprite, "gen:box-open");
    EXPECT_EQ(boxes[1]->RewardBoxIcon->sprite, "gen:box-closed");
    EXPECT_TRUE(boxes[0]->opened);
    EXPECT_FALSE(boxes[1]->opened);
}

TEST_F(RewardsTest, TheTreasureAnimationsEndBurstsAndSetsThePrizeMoving) {
    Load(SceneCatalog::kHome, 2);
    GameObject* obj = engine->CreateObject("Treasure");
    auto* controller = obj->AddComponent<TreasureController>();
    auto* fx = obj->AddComponent<ParticleSystem>();
    auto* mover = obj->AddComponent<Text>();
    // Switched off first, so that finding it enabled at the end can be put down to the call. A
    // Text serves here merely as a component that can be enabled.
    mover->SetEnabled(false);
    controller->treasureFx = fx;
    controller->linearComponent = mover;
    // No frame runs after this call, so the burst and the enabling must both happen within it.
    obj->AddComponent<Treasure>()->EndTreasureAnimation();
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_TRUE(mover->enabled());
}

}  // namespace
}  // namespace qb::test
