/*
 * Checks how level records are found, read and refused. Load takes a record from the assets folder
 * of the running engine and leaves its reason in LastError, while Parse works on a text alone and
 * hands the reason back through a pointer. Refusals are matched by a piece of the reason, so a
 * record turned down for some other cause fails the test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/GameLevel.h"
#include "game/LevelSource.h"
#include "platform/core/Engine.h"

namespace qb {
namespace {

TEST(GameLevelTest, BarListsDropEmptyPiecesWithoutTrimming) {
    // Empty pieces vanish in the middle and at the end alike, but spaces inside a piece are kept.
    EXPECT_EQ(GameLevel::SplitList("ab||cd|"), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(GameLevel::SplitList(" a | b"), (std::vector<std::string>{" a ", " b"}));
    EXPECT_TRUE(GameLevel::SplitList("").empty());
    GameLevel l;
    l.word = "  لان \t";
    // LetterCount, unlike SplitList, ignores the blanks and the tab around the word.
    EXPECT_EQ(l.LetterCount(), 3);
}

TEST(LevelSourceTest, PathsAndCounts) {
    EXPECT_EQ(Tavimo::Utils::ResourcePath(0, 0, 12), "World_0/SubWorld_0/Level_12");
    EXPECT_EQ(Tavimo::Utils::GetNumLevels(0, 0), 420);
    EXPECT_THROW(Tavimo::Utils::GetNumLevels(1, 0), std::out_of_range);
    EXPECT_THROW(Tavimo::Utils::GetNumLevels(0, -1), std::out_of_range);
}

class LevelFilesTest : public ::testing::Test {
protected:
    // Load depends on the engine's assets folder, so each test opens its engine before loading.
    // The fixture holds it until the test ends.
    void Open(const std::filesystem::path& assets) {
        engine = std::make_unique<Engine>(EngineOptions{.assetsDir = assets, .createDisplay = false});
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(LevelFilesTest, ShippedFirstAndLastLevelsLoad) {
    Open(QB_SOURCE_ASSETS);
    for (int level : {0, 419}) {
        auto l = Tavimo::Utils::Load(0, 0, level);
        ASSERT_TRUE(l) << level;
        // Answers and meanings are matched by position, so their counts must agree.
        EXPECT_EQ(l->AnswerList().size(), l->mean.size());
    }
    EXPECT_FALSE(Tavimo::Utils::Load(0, 0, 420));
    EXPECT_NE(Tavimo::Utils::LastError().find("No level record"), std::string::npos);
}

TEST_F(LevelFilesTest, BrokenRecordsAreRefusedWithAReason) {
    Open(std::filesystem::path(QB_TEST_DATA) / "levels_bad");
    EXPECT_FALSE(Tavimo::Utils::Load(0, 0, 0));
    EXPECT_NE(Tavimo::Utils::LastError().find("malformed"), std::string::npos);
    // The player's message is kept apart from LastError, whose English text carries the detail.
    EXPECT_EQ(Tavimo::Utils::LastErrorMessage(), "بيانات هذه المرحلة تالفة") << "the player reads Arabic";
    // A refused record must not stop the next one from loading.
    auto ok = Tavimo::Utils::Load(0, 0, 1);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->AnswerList().size(), 2u);
    EXPECT_FALSE(Tavimo::Utils::Load(0, 0, 2)) << "a meaning is missing for an answer";
    EXPECT_NE(Tavimo::Utils::LastError().find("meanings"), std::string::npos);
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

// Records no real level comes near are refused at once with a reason, never loaded or hung on.
TEST(LevelSourceTest, RecordsBeyondAnyRealLevelAreRefusedWithAReason) {
    auto record = [](const std::string& word, const std::string& answers, const std::string& valid = "",
                     std::vector<std::string> mean = {}) {
        nlohmann::json m = nlohmann::json::array();
        const auto n = GameLevel::SplitList(answers).size();
        // Gives each answer a meaning, using a stock one where the case brings none, so a record
        // is not refused over its meaning count before the fault under test is reached.
        for (std::size_t i = 0; i < n; ++i) m.push_back(i < mean.size() ? mean[i] : "معنى");
        return nlohmann::json{{"word", word}, {"answers", answers}, {"validWords", valid}, {"mean", m}}.dump();
    };
    std::string many;
    // Each answer takes 6 bytes and a bar, so the list alone is about 700 KB.
    for (int i = 0; i < 100000; ++i) many += (i ? "|" : "") + std::string("ورد");
    const std::string hugeWord(10 << 20, 'a');
    // Most cases break one rule in an otherwise ordinary record. The last is written by hand
    // because dump() throws on bytes that are not UTF-8.
    const struct {
        std::string text, reason;
    } cases[] = {
        {record("ورد", many), "larger than"},
        {record(hugeWord, "ورد"), "larger than"},
        {record("وردسمكبحرشمسقمرن", "ورد"), "more than 12 letters"},
        {record("ورد", "و|رد"), "fewer than two letters"},
        {record("ورد", "ورد|ورد"), "given twice"},
        {record("ورد", "ورم"), "cannot be spelled from the wheel"},
        {record("ورد", "ورد", "دور|وردة"), "valid word 2"},
        {record("ورد", "ور\u200fد"), "not an Arabic letter"},
        {record("ورد", "ور\x01"), "not an Arabic letter"},
        {record("ورد😀", "ورد"), "not an Arabic letter"},
        {record("ورد", "ورد", "", {"معنى \u202eمقلوب"}), "hidden or control"},
        {"{\"word\": \"ورد\", \"answers\": \"ورد\", \"mean\": [\"\xff\xfe\"]}", "not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // A fresh string for each case, so an earlier reason cannot match by accident.
        std::string why;
        EXPECT_FALSE(Tavimo::Utils::Parse(c.text, &why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    std::string why;
    // The counterpart to the refusals: the same helper with words the wheel can spell must pass,
    // which shows that its stock meanings are accepted too.
    EXPECT_TRUE(Tavimo::Utils::Parse(record("ورد", "ورد|رد", "دور"), &why)) << why;
}

}  // namespace
}  // namespace qb
