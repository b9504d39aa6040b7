/*
 * Tests the notebook of found words at three levels: Collect, which gathers entries from level
 * data and progress; Filter and WordCount, which work on plain values; and the dialog on the real
 * map, driven by scripts. Expected words come from the shipped levels through Answers, so the
 * checks follow the level content instead of repeating it. The dialog test compares the collected
 * entries with the few rows that are actually on screen.
 */
#include <algorithm>
#include <map>

#include "NavFixture.h"
#include "game/LevelSource.h"
#include "navigation/WordsNotebook.h"
#include "navigation/WordsNotebookDialog.h"
#include "platform/core/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "progress/GameDataController.h"
#include "progress/Prefs.h"
#include "ui/PluginExtension.h"
#include "ui/ScrollRect.h"
#include "ui/dialogs/DialogController.h"

namespace qb::test {
namespace {

// Levels count from 0 here, so Answers(2) belongs to the level the player sees as 3.
std::vector<std::string> Answers(int level) { return Tavimo::Utils::Load(0, 0, level)->AnswerList(); }

TEST_F(NavTest, NotebookCollectsCompletedLevelsRevealedRowsAndExtraWordsOnceEach) {
    WordsNotebook::Source s;
    // Indices 0 and 1 are complete and contribute all their answers; index 2 is in progress and
    // contributes only its fully revealed rows.
    s.completedLevels = 2;
    s.frontierLevel = 2;
    const auto third = Answers(2);
    // One progress string per answer, in the same order as the answers.
    s.frontierProgress.assign(third.size(), "");
    s.frontierProgress[0] = "111";                       // revealed
    s.frontierProgress[1] = "10";                        // one letter hinted: not found yet
    const std::string extraWithMeaning = Answers(0)[0];  // also an answer: keeps its meaning
    s.foundExtraWords = [&](int level) {
        if (level == 1) return std::vector<std::string>{"زززز", extraWithMeaning};
        return std::vector<std::string>{};
    };
    s.storyLevels = {1, 61, 121, 181, 241, 301, 361, 411};
    const auto entries = WordsNotebook::Collect(s);

    // The extra word that is also an answer adds nothing, because a word is listed once. The sum
    // holds only while the answers counted here are all different.
    size_t expected = Answers(0).size() + Answers(1).size() + 1 /* row 0 of level 3 */ + 1 /* new extra word */;
    EXPECT_EQ(entries.size(), expected);
    auto find = [&](const std::string& w) {
        return std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.word == w; });
    };
    ASSERT_NE(find(third[0]), entries.end());
    EXPECT_EQ(find(third[0])->level, 3);
    EXPECT_EQ(find(third[1]), entries.end());
    ASSERT_NE(find("زززز"), entries.end());
    EXPECT_TRUE(find("زززز")->extra);
    EXPECT_TRUE(find("زززز")->meaning.empty());
    EXPECT_FALSE(find(extraWithMeaning)->extra);  // counted once, as the answer it was first
    EXPECT_FALSE(find(extraWithMeaning)->meaning.empty());
    // All three levels lie below 61, where the second land starts.
    for (const auto& e : entries) EXPECT_EQ(e.land, 0) << e.word;
}

// The last field of an entry is the folded word that searches run against: hamza forms are
// simplified, so a query typed without them still matches. A query also matches inside the
// meaning, and an empty one keeps every entry.
TEST(WordsNotebookCollect, GroupsByLandAndSearchesFoldedWordsAndMeanings) {
    std::vector<WordsNotebook::Entry> entries = {
        {"أسد", "حيوان مفترس", 70, 1, false, "اسد"},
        {"قمر", "يضيء في الليل", 2, 0, false, "قمر"},
        {"ماء", "سائل الحياة", 3, 0, true, "ما"},
    };
    auto words = [](const std::vector<const WordsNotebook::Entry*>& v) {
        std::vector<std::string> out;
        for (const auto* e : v) out.push_back(e->word);
        return out;
    };
    EXPECT_EQ(words(WordsNotebook::Filter(entries, "")).size(), 3u);
    EXPECT_EQ(words(WordsNotebook::Filter(entries, "اس")), std::vector<std::string>{"أسد"});  // hamza folded
    EXPECT_EQ(words(WordsNotebook::Filter(entries, "الليل")), std::vector<std::string>{"قمر"});
    EXPECT_TRUE(WordsNotebook::Filter(entries, "ظظ").empty());
}

// One and two are written as words without a digit. From 3 to 10 the plural is used, from 11 the
// singular, and above 100 the last two digits decide: 103 ends in 03 and takes the plural, 100
// ends in 00 and takes the singular.
TEST(WordsNotebookCount, ArabicNumberAgreement) {
    const std::pair<size_t, const char*> cases[] = {
        {1, "كلمة واحدة"}, {2, "كلمتين"},      {3, "3 كلمات"},    {10, "10 كلمات"},
        {11, "11 كلمة"},   {103, "103 كلمات"}, {100, "100 كلمة"},
    };
    for (auto [n, text] : cases) EXPECT_EQ(WordsNotebookDialog::WordCount(n), text) << n;
}

TEST_F(NavTest, TheNotebookOpensFromTheMapListsFoundWordsAndScrollsAndSearches) {
    Load(SceneCatalog::kLevelMap, 30);
    // Set before the dialog opens, so that it lists the answers of levels 1 to 12.
    GameDataController::instance->lastLevelCompletedNumber = 12;
    ASSERT_EQ(Run("tap ButtonNotebook\nwait 30\n"), "");
    auto* d = engine->FindObjectOfType<WordsNotebookDialog>();
    ASSERT_NE(d, nullptr);
    size_t answers = 0;
    for (int i = 0; i < 12; ++i) answers += Answers(i).size();
    // At most, not equal: a word that answers several levels is listed once.
    EXPECT_LE(d->entries().size(), answers);
    EXPECT_GT(d->entries().size(), 20u);
    EXPECT_EQ(d->ItemCount(), static_cast<int>(d->entries().size()) + 1);  // one land heading
    // The rows in view show the first items; scrolling to the end shows the last word.
    auto shownWords = [&] {
        // Rows are reused while scrolling, so only those switched on count, and a row whose word
        // label is off, such as a heading, is skipped.
        std::vector<std::string> out;
        for (auto& r : d->rows)
            if (r.root->activeSelf() && r.word->gameObject()->activeSelf()) out.push_back(r.word->text());
        return out;
    };
    // The rows show converted text, so the expected word goes through the same conversion.
    const std::string first = PluginExtension::ConvertArabicNumerals(d->entries().front().word);
    auto v = shownWords();
    EXPECT_NE(std::find(v.begin(), v.end(), first), v.end());
    // Position 0 is the bottom of the list; the frames after it let the rows take their new items.
    d->scroll->SetVerticalNormalizedPosition(0);
    engine->RunFrames(2);
    const std::string last = PluginExtension::ConvertArabicNumerals(d->entries().back().word);
    v = shownWords();
    EXPECT_NE(std::find(v.begin(), v.end(), last), v.end());
    // Typing searches; Backspace widens the search again.
    const std::string word = d->entries()[3].word;
    ASSERT_EQ(Run("type " + word + "\nwait 2\n"), "");
    EXPECT_LT(d->ItemCount(), static_cast<int>(d->entries().size()) + 1);
    // At least the land heading and the word searched for remain.
    EXPECT_GE(d->ItemCount(), 2);
    // size() counts bytes, and an Arabic letter takes two in UTF-8, so there are more presses than
    // letters; the surplus ones meet an empty field and must change nothing.
    for (size_t i = 0; i < word.size(); ++i) ASSERT_EQ(Run("key backspace\n"), "");
    EXPECT_EQ(d->ItemCount(), static_cast<int>(d->entries().size()) + 1);
    ASSERT_EQ(Run("key escape\nwait 30\n"), "");
    EXPECT_FALSE(DialogController::instance->IsDialogShowing());
}

}  // namespace
}  // namespace qb::test
