/*
 * Checks the matching of refused Arabic and Latin words at three levels: the list in the assets
 * against inflected words and names, short lists parsed from inline text whose counts, reasons and
 * errors are known exactly, and the game's use of a list on level records and through a running
 * engine. The first tests share one list that is loaded on first use; the inline ones build their
 * own, so editing the asset cannot change their results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/GameLevel.h"
#include "game/LevelSource.h"
#include "game/WordBlocklist.h"
#include "platform/core/Engine.h"

namespace qb {
namespace {

const std::string kShippedList = std::string(QB_SOURCE_ASSETS) + "/content/blocklist.txt";

// Loaded once per process. A load failure is reported in whichever test asks first, and an empty
// list stands in from then on, so callers always get a valid reference.
const WordBlocklist& Shipped() {
    static const WordBlocklist list = [] {
        std::string why;
        auto l = WordBlocklist::LoadFile(kShippedList, &why);
        if (!l) ADD_FAILURE() << why;
        return l ? *l : WordBlocklist();
    }();
    return list;
}

TEST(WordBlocklistTest, RefusesEveryFormOfAnEntry) {
    // Clitics, verb prefixes, verb endings, the accusative alef, attached pronouns, plural and
    // feminine endings, hamza and teh marbuta spellings, diacritics: none hides the word.
    for (const char* w :
         {"ينيك",     "ناكها",   "انيك",     "متناك",  "منيوك", "منيوكة",   "يلعن",    "العن", "لعنوه",    "ملعون",
          "عاهرات",   "عشيقته",  "شرموطة",   "شرموطه", "قحاب",  "كسها",     "زبي",     "يزني", "زانية",    "الخمور",
          "والسكارى", "يضاجعها", "اغتصبوها", "نيكا",   "نَيْكاً",  "فسيلعنون", "بالخمرة", "خمـر", "إرهابيين", "ارهابيين"})
        EXPECT_TRUE(Shipped().Blocks(w)) << w;
}

TEST(WordBlocklistTest, LetsInnocentLookAlikesThrough) {
    // Words that share letters with a refused stem or root pattern.
    for (const char* w : {"بنك",   "بنوك", "البنوك", "منك",   "لأنك", "وزن",  "وزني", "العين", "جماعة",
                          "ينبغي", "يبغي", "كتاب",   "زبون",  "كسر",  "عرين", "تنهد", "كلبي",  "زينة",
                          "مدرسة", "سنين", "بغية",   "خليلي", "لعبة", "نكتة", "فخرا", "ببغاء", "كسا"})
        EXPECT_FALSE(Shipped().Blocks(w)) << w << " refused by " << Shipped().Reason(w);
}

TEST(WordBlocklistTest, NamesAreCheckedWordByWordAndAgainstSpreadLetters) {
    struct Case {
        const char* name;
        bool refused;
    };
    // The refused names hide a word in different ways: spaces between its letters, tatweel or
    // repeated letters, a digit or symbol in place of a letter, another word run together with it,
    // or invisible U+200F marks around it. "Sara 2010" has digits too and must still pass.
    const std::vector<Case> cases = {
        {"محمد الأحمد", false}, {"Sara 2010", false},       {"ليلى", false},
        {"نجم الشمال", false},  {"أبو ناك", true},          {"ن ي ك", true},
        {"نيـــك", true},       {"نييييك", true},           {"FuckYou", true},
        {"s3x", true},          {"$hit_man", true},         {"ali the slut", true},
        {"يا قحبة", true},      {"\u200fقحبة\u200f", true},
    };
    for (const auto& c : cases) EXPECT_EQ(Shipped().BlocksName(c.name), c.refused) << c.name;
}

TEST(WordBlocklistTest, TextFormatAndErrors) {
    std::string why;
    auto list =
        WordBlocklist::FromText("# comment\nكلب  # trailing comment\nroot: ض ر ب\nallow: مضرب\nbadword*\n", &why);
    ASSERT_TRUE(list) << why;
    // The allow line and the starred Latin entry are not counted as stems, which leaves only the
    // first word.
    EXPECT_EQ(list->StemCount(), 1u);
    EXPECT_EQ(list->RootCount(), 1u);
    EXPECT_TRUE(list->Blocks("والكلب"));
    EXPECT_TRUE(list->Blocks("يضاربون"));
    EXPECT_TRUE(list->Blocks("مضروبة"));
    // The allow line exempts this word although it fits the root above; another form of the same
    // root stays refused.
    EXPECT_FALSE(list->Blocks("مضرب"));
    // The star lets the entry match inside a longer name, with letters on both sides.
    EXPECT_TRUE(list->BlocksName("mybadwordname"));
    // The reason gives the root with its letters joined, not spaced as in the text.
    EXPECT_EQ(list->Reason("يضربون"), "root: ضرب");
    EXPECT_EQ(list->Filter({"كلب", "قط", "الكلبان"}), std::vector<std::string>{"قط"});

    EXPECT_FALSE(WordBlocklist::FromText("كلب قط\n", &why));
    EXPECT_NE(why.find("line 1"), std::string::npos);
    // A root of two letters is an error, reported with the number of its own line, counted from 1.
    EXPECT_FALSE(WordBlocklist::FromText("ok\nroot: ك ل\n", &why));
    EXPECT_NE(why.find("line 2"), std::string::npos);
    EXPECT_FALSE(WordBlocklist::FromText("كلب1\n", &why));
    EXPECT_FALSE(WordBlocklist::LoadFile("/nonexistent/blocklist.txt", &why));
}

TEST(WordBlocklistTest, LevelRecordsLoseRefusedWordsWithTheirMeanings) {
    auto list = WordBlocklist::FromText("خمر\n");
    ASSERT_TRUE(list);
    GameLevel level;
    level.word = "خمرة";
    level.answers = "خمر|مرة|خمرة";
    level.validWords = "خمر|مرة|خمرة|رمح";
    // Meanings run parallel to the answers: the first and third answers go, so only "m2" may
    // remain.
    level.mean = {"m1", "m2", "m3"};
    ASSERT_TRUE(Tavimo::Utils::RemoveBlocked(level, *list));
    EXPECT_EQ(level.answers, "مرة");
    EXPECT_EQ(level.mean, std::vector<std::string>{"m2"});
    EXPECT_EQ(level.validWords, "مرة|رمح");
    // The valid words still hold two entries here, so it is the empty answers that make the call
    // return false.
    level.answers = "خمرا";
    level.mean = {"m"};
    EXPECT_FALSE(Tavimo::Utils::RemoveBlocked(level, *list)) << "a record left without answers is refused";
}

TEST(WordBlocklistTest, TheGameReadsTheShippedList) {
    Engine engine(EngineOptions{.assetsDir = QB_SOURCE_ASSETS, .createDisplay = false});
    // Lower bounds, not exact counts, so entries can be added to the asset without touching this
    // test.
    EXPECT_GT(Tavimo::Utils::Blocklist().StemCount(), 100u);
    EXPECT_GE(Tavimo::Utils::Blocklist().RootCount(), 5u);
    EXPECT_TRUE(Tavimo::Utils::Blocklist().Blocks("ينيك"));
}

}  // namespace
}  // namespace qb
