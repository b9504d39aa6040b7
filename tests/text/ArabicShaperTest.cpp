#include <fribidi.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ArabicShaper.h"

namespace qb {
namespace {

std::u32string Shape32(const std::string& s, bool tashkeel = true, bool hindu = true) {
    return ArabicShaper::ToUtf32(ArabicShaper::Shape(s, tashkeel, hindu));
}

// FriBidi's own one-call conversion with a right-to-left paragraph, then the
// two clean-ups we apply: drop the lam-alef filler and map digits.
std::u32string Reference(const std::string& s) {
    std::u32string in = ArabicShaper::ToUtf32(s);
    std::vector<FriBidiChar> vis(in.size() + 1);
    FriBidiParType base = FRIBIDI_PAR_RTL;
    EXPECT_NE(fribidi_log2vis(reinterpret_cast<const FriBidiChar*>(in.data()), static_cast<FriBidiStrIndex>(in.size()),
                              &base, vis.data(), nullptr, nullptr, nullptr),
              0);
    std::u32string out;
    for (size_t i = 0; i < in.size(); ++i) {
        char32_t c = vis[i];
        if (c == 0xFEFF) continue;
        if (c >= '0' && c <= '9') c = 0x0660 + (c - '0');
        out.push_back(c);
    }
    return out;
}

TEST(ArabicShaper, JoinsLettersAndPutsThemInDisplayOrder) {
    struct Case {
        const char* name;
        std::string text;
        std::u32string expected;
    };
    const std::vector<Case> cases = {
        // meem-initial, reh-final, hah-initial, lam-medial, teh-marbuta-final, reversed; number on the left.
        {"level label", "مرحلة 12", U"\u0661\u0662 \uFE94\uFEE0\uFEA3\uFEAE\uFEE3"},
        // seen-initial + lam-alef (final) ligature + meem-isolated; no filler left behind.
        {"lam-alef inside a word", "سلام", U"\uFEE1\uFEFC\uFEB3"},
        {"lone lam-alef", "لا", U"\uFEFB"},
        {"Latin run keeps its order", "كلمة Hello", U"Hello \uFE94\uFEE4\uFEE0\uFEDB"},
        {"brackets are mirrored", "(بب)", U"(\uFE90\uFE91)"},
        {"digits only", "123", U"\u0661\u0662\u0663"},
        {"time", "05:09", U"\u0660\u0665:\u0660\u0669"},
        {"empty", "", U""},
    };
    for (const auto& c : cases) EXPECT_EQ(Shape32(c.text), c.expected) << c.name;
}

TEST(ArabicShaper, MatchesFriBidiLog2Vis) {
    // Covers the ASCII lines that skip FriBidi as well as the ones that need it.
    const std::vector<std::string> texts = {
        "abc def", "abc12",    "12abc",        "1 2",    "12 abc",           " abc",  "abc ",    "a.b",
        "Level 7", "مرحلة ١٢", "السلام عليكم", "لا إله", "كلمة (Hello) 42!", "مَرْحَبًا", "؟ما هذا", "x - y",
    };
    for (const auto& t : texts) EXPECT_EQ(Shape32(t), Reference(t)) << t;
}

TEST(ArabicShaper, TashkeelIsKeptAfterItsLetterOrDropped) {
    EXPECT_EQ(Shape32("مَ"), U"\uFEE1\u064E");
    EXPECT_EQ(Shape32("مَ", false), U"\uFEE1");
}

TEST(ArabicShaper, ShapesEachLineOnItsOwnAndKeepsTheBreaks) {
    EXPECT_EQ(Shape32("لا\nمرحلة 3"), U"\uFEFB\n\u0663 \uFE94\uFEE0\uFEA3\uFEAE\uFEE3");
    EXPECT_EQ(Shape32("لا\r\nلا\rلا\n"), U"\uFEFB\r\n\uFEFB\r\uFEFB\n");
    // The line break stops joining: the two letters stay isolated.
    EXPECT_EQ(Shape32("ب\nب"), U"\uFE8F\n\uFE8F");
}

TEST(ArabicShaper, ShapingTwiceChangesNothing) {
    for (const std::string t : {"مرحلة 12", "سلام عليكم", "كلمة Hello 3", "(أهلاً)", "لا\nلا لا", "بعض الشيء", "سماء"}) {
        const std::string once = ArabicShaper::Shape(t);
        EXPECT_EQ(ArabicShaper::Shape(once), once) << t;
    }
}

TEST(ArabicShaper, DigitsStayWesternWhenAsked) { EXPECT_EQ(Shape32("مرحلة 12", true, false).substr(0, 2), U"12"); }

TEST(ArabicShaper, PersianAndArabicYehShapeDifferently) {
    // Final forms: Farsi yeh FBFD, Arabic yeh FEF2.
    EXPECT_EQ(Shape32("بی")[0], U'\uFBFD');
    EXPECT_EQ(Shape32("بي")[0], U'\uFEF2');
}

TEST(ArabicShaper, BadInputIsHandled) {
    EXPECT_THROW(ArabicShaper::Shape(static_cast<const char*>(nullptr)), std::invalid_argument);
    EXPECT_EQ(Shape32("a\xFF"
                      "b"),
              U"a\uFFFDb");
    EXPECT_EQ(Shape32("\xE2\x82"), U"\uFFFD");  // cut short
    EXPECT_EQ(Shape32("\xC0\xAF"), U"\uFFFD");  // overlong '/'
    // Bidi controls and a BOM carry no glyph and are dropped.
    EXPECT_EQ(Shape32("\xEF\xBB\xBF"
                      "ab\u200F"),
              U"ab");
}

TEST(ArabicShaper, Utf8RoundTrip) {
    const std::u32string s = U"a\u00E9\u0645\uFEFB\U0001F600";
    EXPECT_EQ(ArabicShaper::ToUtf32(ArabicShaper::ToUtf8(s)), s);
    EXPECT_EQ(ArabicShaper::Shape(std::u32string_view(U"مرحلة 12")), Shape32("مرحلة 12"));
}

}  // namespace
}  // namespace qb
