// The game's side of the online features that need no server: the version rule, the parameter
// file, the posted total and the row's badge and avatar rules.
#include <gtest/gtest.h>

#include "platform/PlayerPrefs.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "services/ExtraDialogsManager.h"
#include "services/GPGD.h"
#include "services/GTil.h"
#include "services/LeaguePlayFabLeaderboardController.h"
#include "services/LearderboardListing.h"

namespace qb {
namespace {

TEST(VersionCheckTest, OffersAnUpdateOnlyForAnotherVersion) {
    // One line end after the version, LF or CRLF, is ignored. With "1.0.0\n\n" a line feed
    // remains, so the text counts as another version. An empty file and "Not Found" offer nothing,
    // so a failed download does not prompt the player.
    struct Case {
        const char* file;
        bool update;
    } cases[] = {{"1.0.0", false},  {"1.0.0\n", false}, {"1.0.0\r\n", false}, {"1.0.1", true},
                 {"1.1.0\n", true}, {"", false},        {"Not Found", false}, {"1.0.0\n\n", true}};
    for (const auto& c : cases) EXPECT_EQ(ExtraDialogsManager::OffersUpdate(c.file, "1.0.0"), c.update) << c.file;
}

TEST(RemoteParametersTest, StoresTheStringMembersItHasAndNothingForBadText) {
    // The old values are set first so that a skipped member can be told from an overwritten one:
    // ia changes to 7, while ba keeps its old text because 3 is a number.
    PlayerPrefs::SetString("ba", "old-ba");
    PlayerPrefs::SetString("ia", "old-ia");
    EXPECT_TRUE(GTil::Apply(R"({"ia":"7","ri":"x","ba":3,"zz":"no"})"));
    EXPECT_EQ(PlayerPrefs::GetString("ia"), "7");
    EXPECT_EQ(PlayerPrefs::GetString("ri"), "x");
    EXPECT_EQ(PlayerPrefs::GetString("ba"), "old-ba") << "a member that is not a string is left alone";
    // Text that does not parse returns false and leaves what the earlier call stored.
    EXPECT_FALSE(GTil::Apply("<html>portal</html>"));
    EXPECT_EQ(PlayerPrefs::GetString("ia"), "7");
}

TEST(TotalScorePostTest, HalvesGoToTheEvenNeighbour) {
    // 10.5 lies midway between 10 and 11 and goes to the even 10; 11.5 goes to 12. The server's
    // TotalScoreTest expects the same two results, so both sides must round alike.
    EXPECT_EQ(GPGD::TotalScore(10.5f, 0), 10);
    EXPECT_EQ(GPGD::TotalScore(11.5f, 0), 12);
    // 2.25 + 3 = 5.25, which is no tie and goes to the nearest whole number, 5.
    EXPECT_EQ(GPGD::TotalScore(2.25f, 3), 5);
}

TEST(LeagueTextTest, TimeLeftInArabicWords) {
    // Only the two leading units are shown, so the 5 seconds vanish. Zero units are left out, one
    // and two have their own word forms without a digit, and 11 keeps its number. Time already
    // past reads as one minute.
    EXPECT_EQ(LeaguePlayFabLeaderboardController::TimeLeftText(3 * 86400 + 9 * 3600 + 5), "3 أيام و9 ساعات");
    EXPECT_EQ(LeaguePlayFabLeaderboardController::TimeLeftText(86400), "يوم");
    EXPECT_EQ(LeaguePlayFabLeaderboardController::TimeLeftText(2 * 3600 + 60), "ساعتين ودقيقة");
    EXPECT_EQ(LeaguePlayFabLeaderboardController::TimeLeftText(11 * 60), "11 دقيقة");
    EXPECT_EQ(LeaguePlayFabLeaderboardController::TimeLeftText(-5), "دقيقة");
}

TEST(LeaderboardRowTest, BadgeForTheFirstThreeAndAvatarByNumber) {
    Engine engine(EngineOptions{.createDisplay = false});
    GameObject* row = engine.CreateObject("Row");
    auto* l = row->AddComponent<LearderboardListing>();
    GameObject* b = row->CreateChild("Badge");
    l->badge = b->AddComponent<Image>();
    l->avatarImage = row->CreateChild("Avatar")->AddComponent<Image>();
    // Each sprite is a plain colour whose red value names its entry, 1 to 3 for badges and 10 to
    // 40 for avatars, so the checks below can tell which one was picked.
    l->badges = {{{1, 0, 0, 255}, {1, 0, 0, 255}}, {{2, 0, 0, 255}, {2, 0, 0, 255}}, {{3, 0, 0, 255}, {3, 0, 0, 255}}};
    l->avatarIcons = {{{10, 0, 0, 255}, {10, 0, 0, 255}},
                      {{20, 0, 0, 255}, {20, 0, 0, 255}},
                      {{30, 0, 0, 255}, {30, 0, 0, 255}},
                      {{40, 0, 0, 255}, {40, 0, 0, 255}}};
    // Places count from 1, so 2 picks the second badge. Place 4 has none, and the badge's object
    // is switched off.
    l->SetBadge(2);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(l->badge->color.r, 2);
    l->SetBadge(4);
    EXPECT_FALSE(b->activeSelf());
    l->SetAvatar(3);
    EXPECT_EQ(l->avatarImage->color.r, 30);
    l->SetAvatar(5);
    EXPECT_EQ(l->avatarImage->color.r, 30) << "an unknown avatar keeps the current one";
    // The pick may be any of the four, so the check accepts every multiple of ten and does not
    // depend on which one comes.
    l->SetAvatar(0);
    EXPECT_EQ(l->avatarImage->color.r % 10, 0) << "0 picks one of the four";
    // Without a name the row shows the word for player and the id, 42; a given name replaces both.
    EXPECT_EQ(LearderboardListing::DisplayName({1, 42, "", 0, 0}), "لاعب 42");
    EXPECT_EQ(LearderboardListing::DisplayName({1, 42, "سارة", 0, 0}), "سارة");
}

}  // namespace
}  // namespace qb
