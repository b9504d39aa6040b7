// Checks every shipped level record of world 0 / sub-world 0 and the word-stack content
// against the rules the game and its players rely on. A broken edit of the lexicon or a
// hand-edited asset fails here.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/StarSlideController.h"
#include "game/WordBlocklist.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = QB_SOURCE_ASSETS;
const fs::path kLexicon = fs::path(QB_SOURCE_ASSETS) / ".." / "data" / "lexicon";
// Levels are stored as Level_0 to Level_419; a file numbered 420 counts as one too many.
constexpr int kLevels = 420;

// Turns UTF-8 into code points so that sizes count letters, not bytes. The lead byte gives the
// length and its low bits, and each following byte adds six more: D9 83 gives 0x19, shifted to
// 0x640, then 0x643 (kaf). A sequence cut off by the end of the string yields the bits gathered so
// far.
std::u32string decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < len && i + std::size_t(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + std::size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += std::size_t(len);
    }
    return out;
}

// The split rule of the level loader: split at "|", drop empty pieces, no trimming.
std::vector<std::string> splitBars(const std::string& s) {
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(s);
    while (std::getline(in, piece, '|'))
        if (!piece.empty()) out.push_back(piece);
    return out;
}

// A file that cannot be opened reads as empty text, without an error. It takes a size check in the
// caller, such as the one on the everyday list, to notice that.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The file is read in binary mode, so a carriage return before the newline survives and is removed
// here. Blank lines are kept; callers that allow them skip them.
std::vector<std::string> readLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::istringstream in(readText(file));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The gap between the two ranges leaves out tatweel (U+0640), and the upper end at U+064A stops
// just before the diacritics, which start at U+064B.
bool isArabicLetter(char32_t c) { return (c >= U'\u0621' && c <= U'\u063A') || (c >= U'\u0641' && c <= U'\u064A'); }

// A stored word: only Arabic letters, so no diacritics, tatweel, Persian yeh or keheh,
// spaces or digits.
bool isNormalisedWord(const std::string& utf8) {
    const auto w = decode(utf8);
    return !w.empty() && std::all_of(w.begin(), w.end(), isArabicLetter);
}

std::map<char32_t, int> letterCounts(const std::u32string& w) {
    std::map<char32_t, int> m;
    for (char32_t c : w) ++m[c];
    return m;
}

// Treats the wheel as a stock of tiles, each usable once. A letter the wheel lacks starts at 0 and
// drops to -1, and so does the second use of a letter that has one tile.
bool formable(const std::string& word, const std::string& wheel) {
    auto have = letterCounts(decode(wheel));
    for (char32_t c : decode(word))
        if (--have[c] < 0) return false;
    return true;
}

// Gives anagrams the same key, so two wheels can be compared whatever order their letters are
// stored in.
std::u32string sortedLetters(const std::string& w) {
    auto s = decode(w);
    std::sort(s.begin(), s.end());
    return s;
}

// The game's own list of refused words, read as the game and the generator read it.
class Blocklist {
public:
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed load
    // is reported with EXPECT and list_ stays default-constructed. Tests that would pass with an
    // empty list need their own check on size().
    Blocklist() {
        std::string why;
        auto l = qb::WordBlocklist::LoadFile((kAssets / "content" / "blocklist.txt").string(), &why);
        EXPECT_TRUE(l) << why;
        if (l) list_ = std::move(*l);
    }
    std::size_t size() const { return list_.StemCount(); }
    bool blocks(const std::string& utf8) const { return list_.Blocks(utf8); }

private:
    qb::WordBlocklist list_;
};

struct Level {
    // Counts from zero, like the file names; where() adds one for messages.
    int index = 0;
    nlohmann::json json;
    std::string word;
    std::vector<std::string> answers;
    std::vector<std::string> valid;
};

class ShippedLevels : public ::testing::Test {
protected:
    // Loads all records once for the whole suite, as the tests only read them. A level is pushed
    // even when its file is missing or broken, so position i in the vector stays level i.
    static void SetUpTestSuite() {
        levels_ = new std::vector<Level>();
        for (int i = 0; i < kLevels; ++i) {
            const auto file = kAssets / "levels" / "World_0" / "SubWorld_0" / ("Level_" + std::to_string(i) + ".json");
            Level l;
            l.index = i;
            std::ifstream in(file);
            // With exceptions turned off, bad JSON gives a discarded value instead of a throw.
            // That value, like the null left by a missing file, is not an object, so the strings
            // stay empty and the field test reports the level.
            if (in) l.json = nlohmann::json::parse(in, nullptr, false);
            if (l.json.is_object()) {
                l.word = l.json.value("word", "");
                l.answers = splitBars(l.json.value("answers", ""));
                l.valid = splitBars(l.json.value("validWords", ""));
            }
            levels_->push_back(std::move(l));
        }
    }
    static void TearDownTestSuite() {
        delete levels_;
        levels_ = nullptr;
    }
    static std::vector<Level>* levels_;
};

std::vector<Level>* ShippedLevels::levels_ = nullptr;

// Numbers levels from one, so a failure in Level_0.json is reported as level 1.
std::string where(const Level& l) { return "level " + std::to_string(l.index + 1) + " (" + l.word + ")"; }

// A size of four together with four typed fields rules out extra keys as well as missing ones. The
// ASSERTs guard the accesses that follow them: fields are read only from an object, and mean is
// looped over only as an array.
TEST_F(ShippedLevels, EveryRecordHasExactlyTheFourFields) {
    for (const auto& l : *levels_) {
        ASSERT_TRUE(l.json.is_object()) << "missing or unreadable record for " << where(l);
        EXPECT_EQ(l.json.size(), 4u) << where(l);
        EXPECT_TRUE(l.json["word"].is_string()) << where(l);
        EXPECT_TRUE(l.json["answers"].is_string()) << where(l);
        EXPECT_TRUE(l.json["validWords"].is_string()) << where(l);
        ASSERT_TRUE(l.json["mean"].is_array()) << where(l);
        for (const auto& m : l.json["mean"]) EXPECT_TRUE(m.is_string()) << where(l);
    }
    EXPECT_FALSE(
        fs::exists(kAssets / "levels" / "World_0" / "SubWorld_0" / ("Level_" + std::to_string(kLevels) + ".json")))
        << "a record beyond the sub-world's 420 levels";
}

// The bounds and the never-shrinking order would also accept 420 wheels of the same size, so the
// last two checks pin the first wheel to three letters and the last to seven.
TEST_F(ShippedLevels, WheelsGrowFromThreeToSevenLetters) {
    std::size_t previous = 0;
    for (const auto& l : *levels_) {
        const auto n = decode(l.word).size();
        EXPECT_TRUE(isNormalisedWord(l.word)) << where(l) << ": wheel holds something other than letters";
        EXPECT_GE(n, 3u) << where(l);
        EXPECT_LE(n, 7u) << where(l);
        EXPECT_GE(n, previous) << where(l) << ": wheel shrinks";
        previous = n;
    }
    EXPECT_EQ(decode(levels_->front().word).size(), 3u);
    EXPECT_EQ(decode(levels_->back().word).size(), 7u);
}

TEST_F(ShippedLevels, AnswersAreFormableShortestFirstAndUseTheWholeWheel) {
    for (const auto& l : *levels_) {
        const auto n = decode(l.word).size();
        // Also protects the call to back() below, which needs a non-empty list.
        ASSERT_GE(l.answers.size(), 2u) << where(l);
        EXPECT_LE(l.answers.size(), 12u) << where(l);
        std::set<std::string> seen;
        std::size_t prevLen = 0;
        for (const auto& a : l.answers) {
            const auto len = decode(a).size();
            EXPECT_TRUE(isNormalisedWord(a)) << where(l) << ": " << a;
            EXPECT_TRUE(seen.insert(a).second) << where(l) << ": repeated answer " << a;
            EXPECT_TRUE(formable(a, l.word)) << where(l) << ": " << a << " needs a tile the wheel lacks";
            // Two-letter answers are allowed on three-letter wheels only; larger wheels start at
            // three letters.
            EXPECT_GE(len, n == 3 ? 2u : 3u) << where(l) << ": " << a << " too short for the wheel";
            EXPECT_GE(len, prevLen) << where(l) << ": answers not shortest first at " << a;
            prevLen = len;
        }
        // An answer that is formable and as long as the wheel must use every tile once. As the
        // list runs shortest first, checking the last entry is enough.
        EXPECT_EQ(decode(l.answers.back()).size(), n) << where(l) << ": longest answer leaves tiles unused";
        // The stored letter order is itself looked up among the answers, so a wheel must not be
        // saved already spelling one of them.
        EXPECT_EQ(std::count(l.answers.begin(), l.answers.end(), l.word), 0) << where(l) << ": wheel spells an answer";
    }
}

// Compares averages over the first and the last 20 levels, so a single odd level does not decide
// the result. The first 20 may hold 60 answers in total; if they hold 50, the last 20 need at
// least 100.
TEST_F(ShippedLevels, AnswerCountsGrowWithTheLevels) {
    // Early levels are small, late ones hold many rows.
    double early = 0, late = 0;
    for (int i = 0; i < 20; ++i) early += double((*levels_)[std::size_t(i)].answers.size());
    for (int i = kLevels - 20; i < kLevels; ++i) late += double((*levels_)[std::size_t(i)].answers.size());
    EXPECT_LE(early / 20, 3.0);
    EXPECT_GE(late / 20, 2 * early / 20);
}

TEST_F(ShippedLevels, EveryAnswerHasOneNonEmptyMeaningFromTheReviewedTable) {
    std::map<std::string, std::string> table;
    for (const auto& line : readLines(kLexicon / "meanings.tsv")) {
        if (line.empty() || line[0] == '#') continue;
        // word<TAB>meaning, optionally <TAB>kind
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const auto tab2 = line.find('\t', tab + 1);
        // Without a second tab the meaning runs to the end of the line; with one, the text between
        // the tabs is taken. In "w<TAB>m<TAB>f" the tabs sit at 1 and 3, so the length is 3 - 1 -
        // 1 = 1. If a word is listed twice, the later line wins.
        table[line.substr(0, tab)] =
            line.substr(tab + 1, tab2 == std::string::npos ? std::string::npos : tab2 - tab - 1);
    }
    for (const auto& l : *levels_) {
        const auto& mean = l.json["mean"];
        // Meanings are matched to answers by position, so unequal sizes must stop the test before
        // mean[i] is read.
        ASSERT_EQ(mean.size(), l.answers.size()) << where(l);
        for (std::size_t i = 0; i < l.answers.size(); ++i) {
            const auto m = mean[i].get<std::string>();
            EXPECT_NE(m.find_first_not_of(" \t\n"), std::string::npos)
                << where(l) << ": empty meaning for " << l.answers[i];
            const auto it = table.find(l.answers[i]);
            // Stops here because the next check reads through the iterator.
            ASSERT_NE(it, table.end()) << where(l) << ": " << l.answers[i] << " has no reviewed meaning";
            EXPECT_EQ(m, it->second) << where(l) << ": meaning of " << l.answers[i] << " is not the reviewed one";
            // A meaning says what the word means, not which verb form it is.
            for (const char* label : {"فعل مضارع", "فعل ماض", "فعل أمر"})
                EXPECT_NE(m.rfind(label, 0), 0u) << where(l) << ": grammar label for " << l.answers[i] << ": " << m;
        }
    }
}

TEST_F(ShippedLevels, SmallWheelsAskForEverydayWords) {
    // A new player meets the 3- and 4-letter wheels first: each of the first 100 levels has
    // at least one word of the hand-set everyday tier, most 3-letter wheels are an everyday
    // word, and everyday words fill a good share of all the small wheels.
    std::set<std::string> everyday;
    for (const auto& line : readLines(kLexicon / "everyday.txt"))
        if (!line.empty() && line[0] != '#') everyday.insert(line);
    ASSERT_GT(everyday.size(), 100u);
    int small = 0, leading = 0;
    std::size_t slots = 0, hitsTotal = 0;
    for (const auto& l : *levels_) {
        const auto n = decode(l.word).size();
        // Skips wheels of five letters and more, so all the counts below describe three- and
        // four-letter wheels only.
        if (n > 4) continue;
        ++small;
        const auto hits = std::size_t(std::count_if(l.answers.begin(), l.answers.end(),
                                                    [&](const std::string& a) { return everyday.count(a) != 0; }));
        if (l.index < 100) {
            EXPECT_GT(hits, 0u) << where(l) << ": no everyday word";
        }
        // The last answer is the one that uses the whole wheel, as the answers test requires.
        if (n == 3 && everyday.count(l.answers.back())) ++leading;
        slots += l.answers.size();
        hitsTotal += hits;
    }
    // Also backs the check on the first 100 levels, which is reached only for small wheels. Since
    // wheels never shrink, more than 100 small ones means that the first 100 are all small.
    EXPECT_GT(small, 100);
    EXPECT_GE(leading, 20) << "3-letter wheels whose full word is an everyday word";
    // Asks for a share of at least one third without dividing: 300 answer slots need 100 everyday
    // words.
    EXPECT_GE(3 * hitsTotal, slots) << "everyday answers on the small wheels: " << hitsTotal << " of " << slots;
}

TEST_F(ShippedLevels, ValidWordsHoldTheAnswersAndOnlyWordsTheWheelForms) {
    for (const auto& l : *levels_) {
        const auto n = decode(l.word).size();
        // The set serves twice: a size smaller than the list shows a repeated word, and the
        // lookups below confirm that each answer is also accepted as a valid word.
        const std::set<std::string> valid(l.valid.begin(), l.valid.end());
        EXPECT_EQ(valid.size(), l.valid.size()) << where(l) << ": repeated valid word";
        for (const auto& a : l.answers) EXPECT_TRUE(valid.count(a)) << where(l) << ": answer " << a << " not valid";
        for (const auto& v : l.valid) {
            EXPECT_TRUE(isNormalisedWord(v)) << where(l) << ": " << v;
            EXPECT_TRUE(formable(v, l.word)) << where(l) << ": valid word " << v << " not formable";
            EXPECT_GE(decode(v).size(), n == 3 ? 2u : 3u) << where(l) << ": " << v;
        }
    }
}

TEST_F(ShippedLevels, NoTwoLevelsShareAWheel) {
    std::map<std::u32string, int> first;
    for (const auto& l : *levels_) {
        // emplace keeps the entry already there, so on a clash it->second is the earlier level
        // with the same letters, whatever their order.
        const auto [it, fresh] = first.emplace(sortedLetters(l.word), l.index);
        EXPECT_TRUE(fresh) << where(l) << " has the letters of level " << it->second + 1;
    }
}

TEST_F(ShippedLevels, NoBlockedWordAnywhere) {
    const Blocklist block;
    // An empty list would let all the EXPECT_FALSE checks below pass without testing anything.
    ASSERT_GT(block.size(), 50u);
    // The matcher itself: attached clitics and endings do not hide a blocked word.
    EXPECT_TRUE(block.blocks("خمر"));
    EXPECT_TRUE(block.blocks("والخمور"));
    EXPECT_TRUE(block.blocks("بالخمرة"));
    EXPECT_FALSE(block.blocks("كتاب"));
    for (const auto& l : *levels_) {
        for (const auto& v : l.valid) EXPECT_FALSE(block.blocks(v)) << where(l) << ": blocked word " << v;
        for (const auto& a : l.answers) EXPECT_FALSE(block.blocks(a)) << where(l) << ": blocked answer " << a;
    }
}

TEST_F(ShippedLevels, StarsAreWithinReachOnEveryLevel) {
    // The star total counts every answer and every extra word. Finding all answers earns one
    // star, all answers and half the extra words (the shorter half) two, every word three.
    using qb::StarSlideController;
    int failures = 0;
    for (const auto& l : *levels_) {
        const std::set<std::string> answers(l.answers.begin(), l.answers.end());
        int answerLetters = 0;
        for (const auto& a : l.answers) answerLetters += int(decode(a).size());
        std::vector<int> extras;
        for (const auto& v : l.valid)
            if (!answers.count(v)) extras.push_back(int(decode(v).size()));
        // The half taken below is the front of this list, so sorting is what makes it the shorter
        // words.
        std::sort(extras.begin(), extras.end());
        int all = 0, half = 0;
        for (std::size_t i = 0; i < extras.size(); ++i) {
            all += extras[i];
            // Rounds up for an odd count. Extras of 3, 3, 4, 5 and 6 letters give three words and
            // half = 10, against all = 21. With no extras both sums stay 0 and the answers alone
            // make up the total.
            if (i < (extras.size() + 1) / 2) half += extras[i];
        }
        const float total = float(answerLetters + all);
        // Progress is measured in letters, not words. A star counts as earned when its fill
        // reaches 1.
        const bool one = StarSlideController::StarFill(1, float(answerLetters), total) >= 1.f;
        const bool two = StarSlideController::StarFill(2, float(answerLetters + half), total) >= 1.f;
        const bool three = StarSlideController::StarFill(3, total, total) >= 1.f;
        EXPECT_TRUE(one && two && three) << where(l) << ": answers " << answerLetters << " letters, extras " << all
                                         << " (half " << half << ")";
        if (!(one && two && three)) ++failures;
    }
    EXPECT_EQ(failures, 0);
}

// Arabic letters of a text, without marks, split into words.
std::vector<std::string> wordsOf(const std::string& text) {
    // Collects letters in w until something that is neither a letter nor a skipped mark ends the
    // word. Runs of spaces or punctuation add no empty words, because flush ignores an empty w.
    std::vector<std::string> out;
    std::u32string w;
    auto flush = [&] {
        if (!w.empty()) {
            std::string s;
            for (char32_t c : w) {
                // re-encode (all Arabic letters are two bytes)
                s.push_back(static_cast<char>(0xC0 | (c >> 6)));
                s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            }
            out.push_back(s);
            w.clear();
        }
    };
    for (char32_t c : decode(text)) {
        // Marks and tatweel are skipped without ending the word, so a word written with vowel
        // signs stays in one piece.
        if ((c >= U'\u064B' && c <= U'\u065F') || c == U'\u0670' || c == U'\u0640') continue;
        if (isArabicLetter(c))
            w.push_back(c);
        else
            flush();
    }
    // Text that ends in a letter has nothing after it to trigger the flush, so the last word is
    // added here.
    flush();
    return out;
}

TEST_F(ShippedLevels, MeaningsNeitherRepeatTheirWordNorEachOther) {
    // A meaning that holds its own word (with or without an attached article or conjunction)
    // explains nothing, and two rows of one level with the same meaning cannot be told apart.
    static const std::vector<std::u32string> clitics = {U"وال", U"بال", U"فال", U"كال", U"لل", U"ال",
                                                        U"و",   U"ب",   U"ل",   U"ف",   U"ك"};
    for (const auto& l : *levels_) {
        std::set<std::u32string> seen;
        for (std::size_t i = 0; i < l.answers.size() && i < l.json["mean"].size(); ++i) {
            const auto meaning = l.json["mean"][i].get<std::string>();
            // Word and tokens both go through Fold, so the comparison is between folded forms on
            // either side.
            const auto word = qb::WordBlocklist::Fold(l.answers[i]);
            for (const auto& token : wordsOf(meaning)) {
                const auto t = qb::WordBlocklist::Fold(token);
                bool same = t == word;
                // Tries each prefix until one leaves exactly the word: a seven-letter token
                // starting with the three letters of وال is compared by its last four. At least
                // two letters must remain after the prefix, so very short tokens are not split.
                for (const auto& c : clitics)
                    if (!same && t.size() >= c.size() + 2 && t.compare(0, c.size(), c) == 0 &&
                        t.substr(c.size()) == word)
                        same = true;
                EXPECT_FALSE(same) << where(l) << ": the meaning of " << l.answers[i] << " repeats it: " << meaning;
            }
            // Built from the words alone, so two meanings that differ only in punctuation, vowel
            // signs or spacing still count as the same.
            std::u32string key;
            for (const auto& token : wordsOf(meaning)) key += decode(token) + U" ";
            EXPECT_TRUE(seen.insert(key).second)
                << where(l) << ": " << l.answers[i] << " has the meaning of another answer: " << meaning;
        }
    }
}

TEST_F(ShippedLevels, NoWheelNearlyRepeatsAnother) {
    // Two wheels of five letters or more that differ by one letter (one swapped or one added)
    // must not share more than a third of their answers.
    const auto unmatched = [](const std::u32string& small, const std::u32string& large) {
        std::size_t i = 0, j = 0, n = 0;
        while (i < small.size() && j < large.size()) {
            if (small[i] == large[j]) {
                ++i;
                ++j;
            } else if (small[i] < large[j]) {
                ++i;
            } else {
                ++j;
                ++n;
            }
        }
        return n + (large.size() - j);
    };
    for (std::size_t x = 0; x < levels_->size(); ++x) {
        const auto& a = (*levels_)[x];
        const auto ka = sortedLetters(a.word);
        // Smaller wheels are left out of this rule.
        if (ka.size() < 5) continue;
        // Starting after x visits each pair once and never compares a level with itself.
        for (std::size_t y = x + 1; y < levels_->size(); ++y) {
            const auto& b = (*levels_)[y];
            const auto kb = sortedLetters(b.word);
            // Sizes more than one apart cannot differ by a single letter. The 1 is added rather
            // than subtracted because the sizes are unsigned.
            if (kb.size() < 5 || kb.size() > ka.size() + 1 || ka.size() > kb.size() + 1) continue;
            // The larger wheel must come second. Wheels with identical letters give 0 and are left
            // to the test on shared wheels.
            const bool near = ka.size() <= kb.size() ? unmatched(ka, kb) == 1 : unmatched(kb, ka) == 1;
            if (!near) continue;
            std::size_t shared = 0;
            // Answers do not repeat within a level, so each word adds 0 or 1.
            for (const auto& w : a.answers) shared += std::count(b.answers.begin(), b.answers.end(), w);
            // The limit follows the shorter answer list. With 8 and 10 answers, two shared words
            // pass (6 against 8) and three fail (9 against 8).
            EXPECT_LE(3 * shared, std::min(a.answers.size(), b.answers.size()))
                << where(a) << " and " << where(b) << " differ by one letter and share " << shared << " answers";
        }
    }
}

TEST_F(ShippedLevels, FirstLevelsAreEverydayWordsAndLargeWheelsBaseWords) {
    // Here valid holds the words that have a line in meanings.tsv, not the validWords of a level.
    std::set<std::string> everyday, inflected, valid;
    for (const auto& line : readLines(kLexicon / "everyday.txt"))
        if (!line.empty() && line[0] != '#') everyday.insert(line);
    for (const auto& line : readLines(kLexicon / "meanings.tsv")) {
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        valid.insert(line.substr(0, tab));
        // Only lines whose last field is exactly "f" count as inflected; the leading tab keeps a
        // meaning that merely ends in that letter from matching.
        if (line.size() > 2 && line.compare(line.size() - 2, 2, "\tf") == 0) inflected.insert(line.substr(0, tab));
    }
    for (int i = 0; i < 30; ++i)
        for (const auto& a : (*levels_)[std::size_t(i)].answers)
            EXPECT_TRUE(everyday.count(a))
                << where((*levels_)[std::size_t(i)]) << ": " << a << " is not an everyday word";
    for (const auto& l : *levels_) {
        // The rules below apply to wheels of six and seven letters; smaller ones may use such
        // forms.
        if (decode(l.word).size() < 6) continue;
        const auto& full = l.answers.back();
        EXPECT_FALSE(inflected.count(full)) << where(l) << ": the full word " << full << " is an inflected form";
        const auto w = decode(full);
        // Catches plurals that carry no mark in the table. If معلمون were the full word, removing
        // the last two letters leaves معلم, and the check fails when that stem has a line of its
        // own.
        for (const std::u32string ending : {U"ون", U"ين"}) {
            if (w.size() <= 2 || w.compare(w.size() - 2, 2, ending) != 0) continue;
            std::string stem;
            for (char32_t c : w.substr(0, w.size() - 2)) {
                // Writes the stem back as UTF-8 so that it can be looked up in valid, which holds
                // byte strings. Two bytes per letter are enough for Arabic letters.
                stem.push_back(static_cast<char>(0xC0 | (c >> 6)));
                stem.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            }
            EXPECT_FALSE(valid.count(stem)) << where(l) << ": the full word " << full << " is a plural of " << stem;
        }
    }
}

TEST(ShippedContent, NoRefusedWordInTheLexiconFiles) {
    // Everything the generator reads or writes besides the levels: the answer list, the
    // everyday tier and the meanings' own words.
    const Blocklist block;
    // Every line of this file is taken as a word, while the two lexicon files below may also hold
    // comment lines starting with "#".
    for (const auto& w : readLines(kAssets / "levels" / "answer_words.txt"))
        EXPECT_FALSE(block.blocks(w)) << "answer_words.txt: " << w;
    for (const auto& w : readLines(kLexicon / "everyday.txt"))
        if (!w.empty() && w[0] != '#') EXPECT_FALSE(block.blocks(w)) << "everyday.txt: " << w;
    for (const auto& line : readLines(kLexicon / "meanings.tsv")) {
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        EXPECT_FALSE(block.blocks(line.substr(0, tab))) << "meanings.tsv: " << line;
        const auto tab2 = line.find('\t', tab + 1);
        // Each word of the meaning is checked on its own, after wordsOf has removed marks and
        // punctuation.
        for (const auto& token :
             wordsOf(line.substr(tab + 1, tab2 == std::string::npos ? std::string::npos : tab2 - tab - 1)))
            EXPECT_FALSE(block.blocks(token)) << "meanings.tsv, in the meaning: " << line;
    }
}

// Word-stack content: packs, their level files and the extra-word dictionary.
TEST(ShippedWordStack, PacksAreThemedAndPlayable) {
    const Blocklist block;
    std::ifstream in(kAssets / "wordstack" / "packs.json");
    ASSERT_TRUE(in) << "wordstack/packs.json missing";
    // Broken JSON throws here, as does at() for a missing key; the test framework reports either
    // as a failure.
    const auto packs = nlohmann::json::parse(in);
    ASSERT_TRUE(packs.is_array());
    EXPECT_GE(packs.size(), 8u);
    for (const auto& pack : packs) {
        const auto name = pack.at("displayName").get<std::string>();
        EXPECT_FALSE(name.empty());
        const auto& files = pack.at("levelFiles");
        EXPECT_GE(files.size(), 15u) << name;
        // Made anew for each pack and holding sets of words, so two levels with the same words in
        // another order clash, while different packs may share a level's words.
        std::set<std::set<std::string>> distinct;
        for (const auto& f : files) {
            const auto path = kAssets / f.get<std::string>();
            ASSERT_TRUE(fs::exists(path)) << path;
            const auto lines = readLines(path);
            // One hint line and at least three words. Blank lines count here but not below, which
            // is why the number of words is checked again.
            ASSERT_GE(lines.size(), 4u) << path;
            // One Arabic letter is enough for the hint, since it may also hold spaces or other
            // signs that a stored word may not.
            const auto hint = decode(lines[0]);
            EXPECT_TRUE(std::any_of(hint.begin(), hint.end(), isArabicLetter)) << path << ": hint not Arabic";
            std::vector<std::string> words;
            for (std::size_t i = 1; i < lines.size(); ++i)
                if (!lines[i].empty()) words.push_back(lines[i]);
            EXPECT_GE(words.size(), 3u) << path;
            EXPECT_LE(words.size(), 8u) << path;
            const std::set<std::string> unique(words.begin(), words.end());
            EXPECT_EQ(unique.size(), words.size()) << path << ": repeated word";
            EXPECT_TRUE(distinct.insert(unique).second) << path << ": same words as another level of the pack";
            for (const auto& w : words) {
                EXPECT_TRUE(isNormalisedWord(w)) << path << ": " << w;
                EXPECT_GE(decode(w).size(), 2u) << path << ": " << w;
                EXPECT_FALSE(block.blocks(w)) << path << ": blocked word " << w;
            }
        }
    }
}

TEST(ShippedWordStack, DictionaryIsNormalisedAndClean) {
    const Blocklist block;
    const auto lines = readLines(kAssets / "wordstack" / "extra_words.txt");
    EXPECT_GT(lines.size(), 5000u);
    // Failures are counted rather than reported line by line, so a damaged file of thousands of
    // words gives two numbers instead of a flood of messages.
    std::size_t bad = 0, blocked = 0;
    for (const auto& w : lines) {
        // A blank line or a comment line counts as bad too, because neither consists of Arabic
        // letters alone.
        if (!isNormalisedWord(w)) ++bad;
        if (block.blocks(w)) ++blocked;
    }
    EXPECT_EQ(bad, 0u);
    EXPECT_EQ(blocked, 0u);
}

}  // namespace
