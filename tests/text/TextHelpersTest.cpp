/*
 * Checks how meanings are split into lines and restacked for a label, and how the small text,
 * time, font and transform helpers change their targets. The Assemble tests supply line starts
 * through a callback, so they need no engine or real label. The component tests run on the engine
 * fixture and step frames where TextFixer has to do its work. TextFixer::selectedWordMeaning is
 * static and therefore shared between tests, so a test that sets it must clear it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/EngineFixture.h"
#include "platform/ArabicShaper.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/CExtension.h"
#include "ui/PluginExtension.h"
#include "ui/TextFixer.h"
#include "ui/TextFontFixer.h"

namespace qb {
namespace {

// Expected texts go through the same conversion as the helpers' output, so these tests check line
// order and breaks rather than the shaping itself.
std::string Conv(const std::string& s) { return PluginExtension::ConvertArabicNumerals(s); }

// Code-point length of a UTF-8 string.
int Chars(const std::string& s) { return static_cast<int>(ArabicShaper::ToUtf32(s).size()); }

TEST(TextFixerAssemble, ShortParagraphsKeepTheirOrder) {
    TextFixer fixer;
    fixer.EnterText = "سلام عليكم\nمرحلة 12";
    // The callback returns the code-point index at which each line starts; {0} means the paragraph
    // fits on one line.
    const std::string out = fixer.Assemble([](const std::string&) { return std::vector<int>{0}; });
    // Each line is closed by a line break, the last one included.
    EXPECT_EQ(out, Conv("سلام عليكم") + "\n" + Conv("مرحلة 12") + "\n");
    EXPECT_EQ(fixer.Holder.size(), 2u);
    // Running again starts from an empty text.
    EXPECT_EQ(fixer.Assemble([](const std::string&) { return std::vector<int>{0}; }), out);
}

// A shaped paragraph is stored in display order, so its string begins with the end of the
// sentence. A label breaking it from the front puts that end on its first line. Swapping the lines
// puts the start of the sentence back on top.
TEST(TextFixerAssemble, WrappedParagraphPutsTheLabelsSecondLineFirst) {
    TextFixer fixer;
    fixer.EnterText = "كلمة أولى ثم كلمة ثانية";
    const std::string shaped = Conv(fixer.EnterText);
    const std::u32string cps = ArabicShaper::ToUtf32(shaped);
    // The shaped text has 23 code points, so the search starts at 11, finds the space at 13 and
    // gives split 14. The first piece then holds 14 code points and the second 9.
    const int split = static_cast<int>(cps.find(U' ', cps.size() / 2)) + 1;  // after a space
    const std::string out = fixer.Assemble([&](const std::string& s) {
        // The callback must be given the converted paragraph, because its indices are used to cut
        // that text and not the one entered.
        EXPECT_EQ(s, shaped);
        return std::vector<int>{0, split};
    });
    const std::string first = ArabicShaper::ToUtf8(cps.substr(0, static_cast<size_t>(split)));  // keeps its space
    const std::string second = ArabicShaper::ToUtf8(cps.substr(static_cast<size_t>(split)));
    EXPECT_EQ(out, second + "\n" + first + "\n");
    // Shown through the conversion once more, the already shaped lines stay as they are.
    EXPECT_EQ(Conv(out), out);
}

TEST(TextFixerAssemble, PersianYehIsShownAsTheJoinedArabicYeh) {
    TextFixer fixer;
    fixer.EnterText = "بیت";  // Persian yeh in the middle
    const std::string out = fixer.Assemble([](const std::string&) { return std::vector<int>{0}; });
    EXPECT_EQ(out, Conv("بيت") + "\n");
    // Without the replacement the Persian letter would take its own medial form, U+FBFF.
    EXPECT_NE(ArabicShaper::ToUtf32(out).find(U'\uFEF4'), std::u32string::npos);  // medial Arabic yeh
}

TEST(TextFixerAssemble, EmptyLinesAreDroppedAndLongParagraphsKeepEveryLine) {
    TextFixer fixer;
    fixer.EnterText = "أ\n\nب";
    EXPECT_EQ(fixer.Assemble([](const std::string&) { return std::vector<int>{0}; }),
              Conv("أ") + "\n" + Conv("ب") + "\n");

    fixer.EnterText = std::string(40, 'a');
    const std::string out = fixer.Assemble([](const std::string&) {
        std::vector<int> starts;
        for (int i = 0; i < 40; ++i) starts.push_back(i);
        return starts;
    });
    // Each letter is one byte and gains a one-byte line break, so 40 lines make 80 bytes.
    EXPECT_EQ(out.size(), 80u);  // 40 one-letter lines, none lost
}

class TextComponents : public test::EngineTest {};

TEST_F(TextComponents, TextFixerRunsWhenEnabledAndShowsTheTextOnce) {
    GameObject* obj = Make("Meaning");
    obj->transform.MakeRect({300, 400});
    auto* label = obj->AddComponent<Text>();
    label->wrap = true;
    label->fontSize = 40;
    // Set before the component is added, since the fixer reads the meaning when it is enabled.
    TextFixer::selectedWordMeaning = [] { return std::string("معنى قصير\nسطر ثان"); };
    auto* fixer = obj->AddComponent<TextFixer>();
    Frames(1);
    const std::string shown = label->text();
    EXPECT_EQ(shown, Conv("معنى قصير") + "\n" + Conv("سطر ثان") + "\n");
    // Switching the object off and on runs the fixer again; the text must be replaced, not
    // appended to what is there.
    obj->SetActive(false);
    obj->SetActive(true);
    Frames(1);
    EXPECT_EQ(label->text(), shown);
    // The test never assigned myText, so the fixer found the label on its own object.
    EXPECT_EQ(fixer->myText.get(), label);
    // Cleared because later tests in the same process would otherwise be shown this meaning.
    TextFixer::selectedWordMeaning = nullptr;
}

// The label itself first measures where the converted sentence wraps, and the expected text is
// built from those starts in reverse. The fixer is then given the same sentence and must arrive at
// the same stack of lines.
TEST_F(TextComponents, TextFixerOnANarrowLabelStacksLinesBottomUp) {
    GameObject* obj = Make("Meaning");
    obj->transform.MakeRect({260, 600});
    auto* label = obj->AddComponent<Text>();
    label->wrap = true;
    label->fontSize = 40;
    auto* fixer = obj->AddComponent<TextFixer>();
    // Keeps the object inactive while its label is used for measuring, so the fixer does not
    // replace the text meanwhile.
    obj->SetActive(false);
    Frames(1);
    const std::string sentence = "هذه جملة طويلة بعض الشيء تلتف على أكثر من سطر واحد";
    label->SetText(Conv(sentence));
    const std::vector<int> starts = label->LineStarts();
    ASSERT_GT(starts.size(), 1u);
    const std::u32string cps = ArabicShaper::ToUtf32(label->text());
    std::string expected;
    // Walks from the last line to the first; testing before the decrement lets the unsigned index
    // stop after 0. Each line ends where the next starts, and the last at the end of the text.
    // With starts 0, 12 and 25 in 30 code points, the pieces are 25 to 30, 12 to 25 and 0 to 12.
    for (size_t k = starts.size(); k-- > 0;) {
        const size_t end = k + 1 < starts.size() ? static_cast<size_t>(starts[k + 1]) : cps.size();
        expected +=
            ArabicShaper::ToUtf8(cps.substr(static_cast<size_t>(starts[k]), end - static_cast<size_t>(starts[k]))) +
            "\n";
    }
    obj->SetActive(true);  // outside the word-stack scene it shows the selected meaning: none here
    Frames(1);
    EXPECT_EQ(label->text(), "");
    fixer->EnterText = sentence;  // as the word-stack screen does
    fixer->StartFix();
    Frames(1);
    EXPECT_EQ(label->text(), expected);
    // No code point is lost, spaces at the breaks included, and each line adds one line break: 50
    // code points on 3 lines would give 53.
    EXPECT_EQ(Chars(label->text()), static_cast<int>(cps.size() + starts.size()));
}

TEST_F(TextComponents, SetTextConvertsAndLeavesObjectsWithoutALabelAlone) {
    GameObject* bare = Make("Bare");
    CExtension::SetText(bare, "12");  // nothing to set, nothing breaks
    // The cast says which SetText is meant, since a bare nullptr could stand for an object or a
    // label.
    CExtension::SetText(static_cast<GameObject*>(nullptr), "12");
    GameObject* obj = Make("Label");
    auto* label = obj->AddComponent<Text>();
    CExtension::SetText(obj, "مرحلة 5");
    EXPECT_EQ(label->text(), Conv("مرحلة 5"));
    CExtension::SetText(label, "120");
    EXPECT_EQ(ArabicShaper::ToUtf32(label->text()), U"\u0661\u0662\u0660");
}

TEST(CExtensionTime, MinutesAndSecondsWrapAtAnHour) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Whole hours are dropped: 3725 seconds are 62 minutes and 5 seconds, and 62 modulo 60 leaves
    // 02:05. Negative times show as zero.
    for (const Case& c : {Case{0, "00:00"}, Case{5, "00:05"}, Case{65, "01:05"}, Case{3599, "59:59"},
                          Case{3600, "00:00"}, Case{3725, "02:05"}, Case{-7, "00:00"}})
        EXPECT_EQ(CExtension::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(TextComponents, SetTimeTextPutsThePrefixFirst) {
    auto* label = Make("Timer")->AddComponent<Text>();
    CExtension::SetTimeText(label, "الوقت ", 125);
    // The prefix is stored exactly as passed in; only the time goes through the conversion.
    EXPECT_EQ(label->text(), std::string("الوقت ") + Conv("02:05"));
    EXPECT_EQ(ArabicShaper::ToUtf32(Conv("02:05")), U"\u0660\u0662:\u0660\u0665");
}

TEST_F(TextComponents, FixTextFontMovesOnlyForListedLetters) {
    GameObject* obj = Make("Letter");
    auto* fixer = obj->AddComponent<TextFontFixer>();
    // The index of a letter here selects the entry of Pos. The repeated letter at index 2 is never
    // reached, so {9, 9, 0} must not appear.
    fixer->arabicLeter = U"بتب";
    fixer->Pos = {{1, 2, 0}, {3, 4, 0}, {9, 9, 0}};
    obj->transform.localPosition = {7, 7, 0};
    // A letter outside the list leaves the position as it was.
    fixer->FixTextFont(U'س');
    EXPECT_EQ(obj->transform.localPosition, (Vec3{7, 7, 0}));
    fixer->FixTextFont("ب");  // first occurrence wins
    EXPECT_EQ(obj->transform.localPosition, (Vec3{1, 2, 0}));
    fixer->FixTextFont(U'ت');
    EXPECT_EQ(obj->transform.localPosition, (Vec3{3, 4, 0}));
}

TEST_F(TextComponents, TransformHelpers) {
    GameObject* parent = Make("Parent");
    // The parent is moved and turned so that local and world values differ, and a helper that
    // mixes them up fails.
    parent->transform.localPosition = {100, 0, 0};
    parent->transform.localRotation = 30;
    GameObject* child = parent->CreateChild("Child");

    PluginExtension::LookAt2D(child->transform, child->transform.position() + Vec3{0, 50, 0});
    // The parent's 30 degrees must be cancelled by the child's own rotation for the world angle to
    // be 0.
    EXPECT_NEAR(child->transform.WorldMatrix().RotationDeg(), 0.0f, 1e-3f);  // straight up, angle 0
    PluginExtension::LookAt2D(child->transform, child->transform.position() + Vec3{-10, 0, 0}, 15);
    // Angles grow counter-clockwise from straight up, so left is 90, and the extra 15 makes 105.
    EXPECT_NEAR(child->transform.WorldMatrix().RotationDeg(), 105.0f, 1e-3f);

    child->transform.localPosition = {5, 6, 7};
    PluginExtension::SetLocalX(child->transform, 1);
    PluginExtension::MoveLocalXYZ(child->transform, 1, 1, 1);
    // Setting x gives (1, 6, 7), and moving by one on each axis then gives (2, 7, 8).
    EXPECT_EQ(child->transform.localPosition, (Vec3{2, 7, 8}));
    PluginExtension::SetPosition2D(child->transform, {40, -20});
    EXPECT_NEAR(child->transform.position().x, 40, 1e-3);
    EXPECT_NEAR(child->transform.position().y, -20, 1e-3);
    // Changes only the world y; under a turned parent this alters both local coordinates, yet the
    // world x must stay 40.
    PluginExtension::SetY(child->transform, 3);
    EXPECT_NEAR(child->transform.position().x, 40, 1e-3);
    EXPECT_NEAR(child->transform.position().y, 3, 1e-3);
    PluginExtension::SetLocalScaleY(child->transform, 2);
    EXPECT_EQ(child->transform.localScale, (Vec3{1, 2, 1}));

    auto* label = child->AddComponent<Text>();
    label->color = {10, 20, 30, 255};
    PluginExtension::SetColorAlpha(*label, 0.5f);
    EXPECT_EQ(label->color.r, 10);
    // Half of 255 is 127.5, which is rounded up to 128; the colour channels keep their values.
    EXPECT_EQ(label->color.a, 128);
}

}  // namespace
}  // namespace qb
