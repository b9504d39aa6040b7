/*
 * Checks how a JSON override replaces the game configuration that a controller starts with. The
 * fixture fills a controller by hand to play the scene's record and makes it the shared instance;
 * ApplyConfig then swaps in the parsed record and stores its text, which a later Awake reads back.
 * The last test works on GameConfig alone, with no controller or store.
 */
#include <random>

#include <gtest/gtest.h>

#include "PersistFixture.h"
#include "progress/CPlayerPrefs.h"
#include "progress/ConfigController.h"

namespace qb {
namespace {

class ConfigControllerTest : public testing::PersistFixture {
protected:
    void SetUp() override {
        PersistFixture::SetUp();
        controller.config.adPeriod = 90;
        controller.config.androidPackageID = "com.example.scene";
        controller.config.fontSizeInCellMainScene = 64;
        // The shared instance refers to a member of this fixture, so TearDown clears it before the
        // controller goes away.
        ConfigController::instance = &controller;
    }
    void TearDown() override {
        ConfigController::instance.reset();
        PersistFixture::TearDown();
    }
    ConfigController controller;
};

TEST_F(ConfigControllerTest, WithoutAnOverrideTheSceneRecordStays) {
    controller.GetConfig();
    EXPECT_EQ(ConfigController::Config().adPeriod, 90);
    EXPECT_EQ(ConfigController::Config().androidPackageID, "com.example.scene");
}

TEST_F(ConfigControllerTest, AnOverrideReplacesTheWholeRecord) {
    controller.ApplyConfig(R"({"adPeriod":120})");
    EXPECT_EQ(ConfigController::Config().adPeriod, 120);
    EXPECT_EQ(ConfigController::Config().androidPackageID, "") << "absent keys take the default, not the scene value";
    EXPECT_EQ(ConfigController::Config().fontSizeInCellMainScene, 0);
    EXPECT_TRUE(CPlayerPrefs::_useRijndael) << "the cipher switch is back on";
    // Stored with the switch off: plain text in the protected store.
    CPlayerPrefs::_useRijndael = false;
    EXPECT_EQ(CPlayerPrefs::GetString("game_config"), R"({"adPeriod":120})");
    CPlayerPrefs::_useRijndael = true;

    // A new launch reads the stored override at creation.
    CPlayerPrefs::Save();
    Restart();
    // No engine drives this controller, so the test calls Awake and OnDestroy itself.
    ConfigController fresh;
    fresh.Awake();
    EXPECT_EQ(ConfigController::Config().adPeriod, 120);
    fresh.OnDestroy();
}

TEST_F(ConfigControllerTest, UnreadableOverridesAreIgnored) {
    // Valid JSON that is not an object, such as a list, null or a number, is refused just like
    // broken text.
    for (const char* text : {"not json", "[1,2]", "null", "42", "{\"adPeriod\":", ""}) {
        controller.ApplyConfig(text);
        EXPECT_EQ(ConfigController::Config().adPeriod, 90) << text;
        EXPECT_EQ(ConfigController::Config().androidPackageID, "com.example.scene") << text;
    }
}

TEST(GameConfig, ReadsEveryFieldAndToleratesWrongTypes) {
    GameConfig c;
    c.admob.iosRewarded = "ca-app-pub-1";
    c.adPeriod = 30;
    c.rewardedVideoPeriod = 2;
    c.rewardedVideoAmount = 3;
    c.androidPackageID = "a.b";
    c.iosAppID = "1";
    c.macAppID = "2";
    c.facebookPageID = "page";
    c.enableFacebookFeatures = true;
    c.fontSizeInDiskSelectLevel = 40;
    c.fontSizeInDiskMainScene = 50;
    c.fontSizeInCellMainScene = 60;
    // The fields set above differ from their defaults, so one lost in writing or reading would
    // break the equality.
    EXPECT_EQ(GameConfig::FromJson(c.ToJson()).value(), c);
    // A value of the wrong type, or a number too large for an int such as 1e12, counts as absent.
    // The rest still parses, so the result is a default record and not a failure.
    auto odd = GameConfig::FromJson(
        R"({"adPeriod":"120","enableFacebookFeatures":1,"fontSizeInCellMainScene":1e12,"admob":3})");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd.value(), GameConfig{});

    std::mt19937 rng(5);
    const std::string valid = c.ToJson();
    // Only a return without a crash is tested, so the results are dropped. Each round tries the
    // text with three bytes overwritten, then the same text cut at a random point.
    for (int i = 0; i < 5000; ++i) {
        std::string m = valid;
        for (int e = 0; e < 3; ++e) m[rng() % m.size()] = static_cast<char>(rng());
        (void)GameConfig::FromJson(m);
        (void)GameConfig::FromJson(m.substr(0, rng() % m.size()));
    }
}

}  // namespace
}  // namespace qb
