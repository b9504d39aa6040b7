/*
 * Pins the key names and text formats under which progress is stored, by writing through Prefs and
 * reading the raw value through ProtectedPrefs or CPlayerPrefs, or the other way round. A Restart
 * between write and read separates what was stored from what was merely held in memory. Values in
 * existing saves lie under these exact keys, so a changed key would make them read as absent.
 */
#include <gtest/gtest.h>

#include "PersistFixture.h"
#include "platform/ProtectedPrefs.h"
#include "progress/CPlayerPrefs.h"
#include "progress/GameState.h"
#include "progress/Prefs.h"

namespace qb {
namespace {

class PrefsTest : public testing::PersistFixture {};

TEST_F(PrefsTest, KeysCarryTheZeroBasedPosition) {
    Prefs::AddToNumHint(0, 0, 17);
    Prefs::AddToNumHint(0, 0, 17);
    EXPECT_EQ(ProtectedPrefs::GetInt("numhint_used_0_0_17"), 2);
    EXPECT_EQ(Prefs::GetNumHint(0, 0, 17), 2);
    EXPECT_EQ(Prefs::GetNumHint(0, 0, 18), 0);
    Prefs::SetGlobalExtraWords(0, 0, {"كتب"});
    EXPECT_TRUE(CPlayerPrefs::HasKey("global_extra_words_0_0"));
    Prefs::SetLevelExtraWords(0, 0, 3, {"a"});
    Prefs::SetLevelFindedExtraWords(0, 0, 3, {"b", "c"});
    EXPECT_TRUE(CPlayerPrefs::HasKey("level_extra_words_0_0_3"));
    EXPECT_EQ(Prefs::GetLevelFindedExtraWords(0, 0, 3), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(Prefs::GetGlobalExtraWords(0, 0), std::vector<std::string>{"كتب"});
    // The number is padded to at least three digits and never cut: 7 becomes 007, while 1000 keeps
    // all four.
    EXPECT_EQ(Prefs::StarsKey(7), "Level.007.StarsCount");
    EXPECT_EQ(Prefs::StarsKey(420), "Level.420.StarsCount");
    EXPECT_EQ(Prefs::StarsKey(1000), "Level.1000.StarsCount");
}

TEST_F(PrefsTest, UnlockedPositionIsReadOnceAndCached) {
    CPlayerPrefs::SetInt("unlocked_level", 5);
    EXPECT_EQ(Prefs::unlockedLevel(), 5);
    EXPECT_EQ(GameState::unlockedLevel, 5);
    CPlayerPrefs::SetInt("unlocked_level", 9);  // another path: not seen while the process runs
    EXPECT_EQ(Prefs::unlockedLevel(), 5);
    // The overload with an argument writes the store as well as the cached value, replacing the 9
    // put there directly.
    Prefs::unlockedLevel(6);
    EXPECT_EQ(CPlayerPrefs::GetInt("unlocked_level"), 6);
    EXPECT_EQ(Prefs::unlockedWorld(), 0);
    EXPECT_EQ(Prefs::unlockedSubWorld(), 0);

    // The unlocked level is now 6, so level 6 counts as the last one and level 5 does not.
    GameState::currentLevel = 6;
    EXPECT_TRUE(Prefs::IsLastLevel());
    GameState::currentLevel = 5;
    EXPECT_FALSE(Prefs::IsLastLevel());
}

TEST_F(PrefsTest, LetterOrderSurvivesRestart) {
    Prefs::SetPanWordIndexes(0, 0, 4, {3, 0, 2, 1});
    EXPECT_EQ(ProtectedPrefs::GetString("pan_word_indexes_v2_0_0_4"), "3|0|2|1");
    CPlayerPrefs::Save();
    Restart();
    EXPECT_EQ(Prefs::GetPanWordIndexes(0, 0, 4), (std::vector<int>{3, 0, 2, 1}));
    EXPECT_TRUE(Prefs::GetPanWordIndexes(0, 0, 5).empty());
    // Empty pieces between separators are skipped, so "|2||1|" still gives 2 and 1.
    ProtectedPrefs::SetString("pan_word_indexes_v2_0_0_5", "|2||1|");
    EXPECT_EQ(Prefs::GetPanWordIndexes(0, 0, 5), (std::vector<int>{2, 1}));
    // One piece that is not a number rejects the whole list: "2|x" gives nothing, not just the 2.
    ProtectedPrefs::SetString("pan_word_indexes_v2_0_0_5", "2|x");
    EXPECT_TRUE(Prefs::GetPanWordIndexes(0, 0, 5).empty());
}

TEST_F(PrefsTest, ProgressAndCountersRoundTrip) {
    Prefs::levelProgress({"0", "2"});
    Prefs::totalExtraAdded(4);
    CPlayerPrefs::Save();
    Restart();
    EXPECT_EQ(Prefs::levelProgress(), (std::vector<std::string>{"0", "2"}));
    EXPECT_EQ(Prefs::totalExtraAdded(), 4);
    // The value read above is not kept in memory: once the key is deleted, the list is empty.
    CPlayerPrefs::DeleteKey("level_progress");
    EXPECT_TRUE(Prefs::levelProgress().empty());
}

}  // namespace
}  // namespace qb
