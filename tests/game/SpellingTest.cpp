/*
 * Covers the ways to enter a word other than dragging, and the hint for a word that is almost
 * right. The rule tests call NearMiss and KeyboardSpeller with fixed letters. The play tests type,
 * press keys or tap tiles one frame at a time. The letters gather in LineDrawer::spelled and show
 * in TextPreview until Enter or a tap on the preview sends the word to be checked.
 */
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "game/ExtraWord.h"
#include "game/KeyboardSpeller.h"
#include "game/LevelSource.h"
#include "game/LineDrawer.h"
#include "game/LineWord.h"
#include "game/NearMiss.h"
#include "game/TextPreview.h"
#include "game/WordText.h"
#include "platform/ui/Text.h"
#include "ui/PluginExtension.h"

namespace qb::test {
namespace {

TEST(NearMissRules, FoldsHamzaTaaMarbutaAndAlefMaqsura) {
    const std::pair<const char*, const char*> cases[] = {
        {"أكل", "اكل"},   {"إبرة", "ابره"}, {"آمن", "امن"}, {"مؤمن", "مومن"},
        {"سائل", "سايل"}, {"سماء", "سما"},  {"هدى", "هدي"}, {"قلم", "قلم"},
    };
    // Hamza carriers become the plain letter, but a hamza standing alone is dropped, so a folded
    // word can be shorter than the original. A word with none of these letters comes back
    // unchanged.
    for (auto [word, folded] : cases) EXPECT_EQ(NearMiss::Fold(word), folded) << word;
}

TEST(NearMissRules, HintsOnlyForAWordTheWheelCanSpellExactly) {
    const std::vector<std::string> words = {"أكل", "كلمة", "هدى"};
    // The last argument is the wheel. It holds both the letter that was drawn and the one the word
    // needs, so the player could really have spelled the right form.
    EXPECT_EQ(NearMiss::HintFor("اكل", words, "أكلا"), "قريبة! انتبه للهمزة");
    EXPECT_EQ(NearMiss::HintFor("كلمه", words, "كلمةه"), "قريبة! انتبه للتاء المربوطة");
    EXPECT_EQ(NearMiss::HintFor("هدي", words, "هدىي"), "قريبة! انتبه للألف المقصورة");
    // The wheel has no hamza tile: nothing to point at.
    EXPECT_FALSE(NearMiss::HintFor("اكل", words, "اكل"));
    // The drawn word is itself a word of the level, or simply another word.
    EXPECT_FALSE(NearMiss::HintFor("أكل", words, "أكلا"));
    // The drawn letters are those of a listed word in another order, and folding does not reorder,
    // so it matches nothing.
    EXPECT_FALSE(NearMiss::HintFor("لكم", words, "أكلم"));
}

TEST(KeyboardSpelling, TypedLettersPickFreeTilesArabicOrLatin) {
    const std::vector<std::string> slots = {"ع", "ي", "د", "أ", "ا"};
    // The used list holds slots already taken, and -1 means no free tile fits. Typing "a" takes
    // the plain alef in slot 4 first and falls back to the hamza form in slot 3 once 4 is taken,
    // while "A" goes to slot 3 at once.
    struct Case {
        const char* typed;
        std::vector<int> used;
        int slot;
    } cases[] = {
        {"ع", {}, 0},  {"e", {}, 0},  {"E", {}, 0},  {"y", {}, 1}, {"ی", {}, 1},  // Persian yeh
        {"a", {}, 4},  {"a", {4}, 3}, {"A", {}, 3},  {"d", {}, 2}, {"ع", {0}, -1},
        {"ب", {}, -1}, {"7", {}, -1}, {"😀", {}, -1}, {"", {}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyboardSpeller::PickSlot(c.typed, slots, c.used), c.slot) << c.typed;
}

class SpellingPlayTest : public PlayTest {
protected:
    std::string Answer(int row) { return WordRegion::instance->lines[static_cast<size_t>(row)]->answer; }
    void Type(const std::string& text) {
        // Arabic letters take several bytes in UTF-8, so the text is split by letter and not by
        // char.
        for (const std::string& ch : WordText::Letters(text)) {
            engine->input().TextInput(ch);
            Frames(1);
        }
    }
    void Key(qb::Key k) {
        // Press and release get a frame each, so the game sees them as separate steps.
        engine->input().KeyDown(k);
        Frames(1);
        engine->input().KeyUp(k);
        Frames(1);
    }
    void Tap(Vec2 canvas) {
        engine->input().PointerDown(Pixel(canvas));
        Frames(1);
        engine->input().PointerUp(Pixel(canvas));
        Frames(1);
    }
    std::string Preview() { return TextPreview::instance->prewTxt; }
};

TEST_F(SpellingPlayTest, TypingAWordChecksItLikeADrag) {
    OpenLevel(0);
    const std::string answer = Answer(0);
    Type(answer + "ب");  // a letter the wheel lacks is refused, the rest stands
    EXPECT_EQ(Preview(), answer);
    EXPECT_TRUE(TextPreview::instance->content->activeSelf());
    Key(qb::Key::Backspace);
    EXPECT_EQ(WordText::Length(Preview()), WordText::Length(answer) - 1);
    // Puts back the letter that Backspace removed, so Enter submits the full answer.
    Type(WordText::Letters(answer).back());
    Key(qb::Key::Enter);
    EXPECT_TRUE(WordRegion::instance->lines[0]->isShown);
    EXPECT_TRUE(LineDrawer::instance->spelled.empty());
}

TEST_F(SpellingPlayTest, TappingTilesOneByOneThenThePreviewChecksTheWord) {
    OpenLevel(0);
    const std::string answer = Answer(1);
    const std::vector<int> letters = Spell(answer);
    for (int i : letters) Tap(TileCentre(i));
    EXPECT_EQ(Preview(), answer);
    // Tapping out the whole word does not submit it, unlike lifting the finger after a drag.
    EXPECT_FALSE(WordRegion::instance->lines[1]->isShown);
    // Tapping the last tile again takes its letter back; a tap beside the wheel changes nothing.
    Tap(TileCentre(letters.back()));
    EXPECT_EQ(LineDrawer::instance->spelled.size(), letters.size() - 1);
    Tap({-480, -900});
    EXPECT_EQ(LineDrawer::instance->spelled.size(), letters.size() - 1);
    // The last letter is tapped in again, since the tap on the preview checks whatever is spelled
    // at that moment.
    Tap(TileCentre(letters.back()));
    Tap(TextPreview::instance->backgroundRT->transform.position().xy());
    EXPECT_TRUE(WordRegion::instance->lines[1]->isShown);
    // A real drag afterwards works as always.
    DragLetters(Spell(Answer(0)));
    EXPECT_TRUE(WordRegion::instance->lines[0]->isShown);
}

TEST_F(SpellingPlayTest, ANearMissGetsAHintAndCountsNothing) {
    // Any shipped level with an answer that folds to other letters.
    int level = -1;
    std::string answer;
    // The search stops at the first level that fits. The inner break leaves one loop, and the test
    // on level ends the other.
    for (int i = 0; i < 60 && level < 0; ++i) {
        auto l = Tavimo::Utils::Load(0, 0, i);
        if (!l) continue;
        // Equal length rules out answers that lose a hamza when folded, so the near miss differs
        // by swapped letters alone.
        for (const std::string& a : l->AnswerList())
            if (NearMiss::Fold(a) != a && WordText::Length(NearMiss::Fold(a)) == WordText::Length(a)) {
                level = i;
                answer = a;
                break;
            }
    }
    ASSERT_GE(level, 0);
    OpenLevel(level);
    const int extras = ExtraWord::instance->LevelFindedExtraWordNumber();
    const std::string near = NearMiss::Fold(answer);
    WordRegion::instance->CheckAnswer(near);
    Frames(1);
    // As many hidden rows as rows means that the near miss revealed nothing.
    EXPECT_EQ(WordRegion::instance->HiddenRows(), static_cast<int>(WordRegion::instance->lines.size()));
    EXPECT_EQ(ExtraWord::instance->LevelFindedExtraWordNumber(), extras);
    const std::string shown = TextPreview::instance->text->text();
    // This word is part of all three hints tested above, so the check holds whichever kind of
    // answer the search found.
    EXPECT_NE(shown.find(PluginExtension::ConvertArabicNumerals("انتبه")), std::string::npos) << shown;
}

}  // namespace
}  // namespace qb::test
