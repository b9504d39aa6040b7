/*
 * Checks the word grid from its bare geometry up to full play. The GridLayout tests call the
 * static layout functions with plain numbers and need no scene; the PlayTest ones open a level and
 * act through WordRegion, then read the result from the rows, the preview colour, the dialogs and
 * the saved data. Row progress is saved as one string per row with one digit per cell, '1' for a
 * shown letter. Several tests are a single chain in which each step starts from the state the last
 * one left, so their order matters.
 */
#include "PlayFixture.h"
#include "game/Cell.h"
#include "game/ExtraWord.h"
#include "game/LineWord.h"
#include "game/MainController.h"
#include "game/TextPreview.h"
#include "game/WordText.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/CPlayerPrefs.h"
#include "progress/CurrencyHandler.h"
#include "progress/Prefs.h"
#include "ui/PluginExtension.h"

namespace qb::test {
namespace {

// A row of l letters takes l cells and l - 1 gaps of 8% of a cell. With cells of 100, three
// letters take 300 + 16 = 316.
std::vector<float> Widths(const std::vector<int>& lengths, float cs) {
    std::vector<float> w;
    for (int l : lengths) w.push_back(cs * l + cs * (l - 1) * 0.08f);
    return w;
}

TEST(GridLayout, ColumnsAndRowsByAnswerCount) {
    struct Case {
        // The cases sit on both sides of each change: 7 answers still fit one column and 8 take
        // two, 122 take two and 123 take three. Rows are rounded up, so 9 answers in 2 columns
        // need 5.
        int answers, cols, rows;
    } cases[] = {{3, 1, 3}, {7, 1, 7}, {8, 2, 4}, {9, 2, 5}, {122, 2, 61}, {123, 3, 41}};
    for (auto c : cases) {
        auto g = WordRegion::ComputeLayout(std::vector<int>(static_cast<size_t>(c.answers), 3), 1000, 800);
        EXPECT_EQ(g.numCol, c.cols) << c.answers;
        EXPECT_EQ(g.numRow, c.rows) << c.answers;
    }
}

TEST(GridLayout, CellSizeLimitedByHeightOrWidth) {
    auto one = WordRegion::ComputeLayout({3, 4, 5}, 600, 400);
    // The longest row needs 5 + 4 * 0.08 = 5.32 cells, and 600 / 5.32 = 112.78. The height would
    // allow 400 / 3.46 = 115.6, so the width decides, which is what hasLongLine reports.
    EXPECT_NEAR(one.cellSize, 112.78f, 0.01f);
    EXPECT_TRUE(one.hasLongLine);
    auto tall = WordRegion::ComputeLayout({3, 4, 5}, 2000, 400);
    // With 2000 of width the height decides: three rows, two gaps of 0.08 and 0.3 of a cell to
    // spare.
    EXPECT_NEAR(tall.cellSize, 400 / (2 * 0.08f + 3 + 0.3f), 0.01f);
    EXPECT_FALSE(tall.hasLongLine);
    // Two columns: S = L(3) + L(7) = 10, C = 10 + 8 * 0.08 + 0.4 = 11.04.
    auto two = WordRegion::ComputeLayout({3, 3, 4, 4, 4, 5, 5, 6}, 1104, 2000);
    EXPECT_NEAR(two.cellSize, 100, 0.01f);
    auto capped = WordRegion::ComputeLayout({2, 3}, 1000, 700, 150);
    // The region would allow cells of well over 150, so the fourth argument sets the size.
    EXPECT_FLOAT_EQ(capped.cellSize, 150);
}

TEST(GridLayout, TwoColumnsReadRightToLeftWithoutOverlap) {
    std::vector<int> lengths = {3, 3, 4, 4, 4, 5, 5, 6, 7};
    auto g = WordRegion::ComputeLayout(lengths, 1000, 700);
    auto widths = Widths(lengths, g.cellSize);
    auto pos = WordRegion::ComputeLinePositions(g, widths, 1000, 700);
    // Nine answers make a first column of rows 0 to 4 and a second of rows 5 to 8; the checks on j
    // below rely on this split.
    ASSERT_EQ(g.numRow, 5);
    for (size_t j = 0; j < lengths.size(); ++j) {
        EXPECT_GE(pos[j].x, -0.5f) << j;
        EXPECT_LE(pos[j].x + widths[j], 1000.5f) << j;
        EXPECT_GE(pos[j].y, 0) << j;
        EXPECT_LE(pos[j].y + g.cellSize, 700.5f) << j;
        if (j < 5) {
            // Row 5 heads the second column, so its right edge must not pass the left edge of any
            // first-column row.
            EXPECT_GT(pos[j].x, pos[5].x + widths[5] - 0.5f) << "the first column is the right one";
        }
    }
    // y grows upwards, so an earlier row has the larger y and the difference must be at least one
    // cell.
    for (size_t j = 1; j < 5; ++j) EXPECT_GE(pos[j - 1].y - pos[j].y, g.cellSize) << "rows of a column do not overlap";
}

TEST_F(PlayTest, RowsHoldTheAnswerRightToLeft) {
    OpenLevel(12);
    WordRegion* w = WordRegion::instance.get();
    for (LineWord* row : w->lines) {
        auto letters = WordText::Letters(row->answer);
        ASSERT_EQ(row->cells.size(), letters.size());
        for (size_t i = 0; i < letters.size(); ++i) {
            // Cells are stored from left to right but the answer reads from the right: with three
            // letters, cells[0] holds letters[2] and cells[2] holds letters[0].
            EXPECT_EQ(row->cells[i]->letter, letters[letters.size() - 1 - i]);
            float cs = row->cellSize;
            // Cell centres start half a cell in and step by 1.08 cells: 50, 158 and 266 for a cell
            // size of 100.
            EXPECT_NEAR(row->cells[i]->transform().anchoredPosition.x, cs / 2 + 1.08f * cs * static_cast<float>(i),
                        1e-3f);
        }
        EXPECT_NEAR(row->lineWidth, row->cellSize * letters.size() + row->cellSize * (letters.size() - 1) * 0.08f,
                    1e-3f);
    }
}

TEST_F(PlayTest, TheFourOutcomesOfADrawnWord) {
    OpenLevel(0);
    WordRegion* w = WordRegion::instance.get();
    TextPreview* tp = TextPreview::instance.get();
    LineWord* row = w->lines[0];
    std::string answer = row->answer;

    w->CheckAnswer("بب");  // two letters, no word of the level
    EXPECT_EQ(tp->backgroundRTImg->color, tp->wrongColor);
    EXPECT_FALSE(w->mininumLetterAlert->activeSelf()) << "three-letter wheel: no minimum-length alert";

    // The first answer row of level 1 is found: its row shows, progress is saved.
    w->CheckAnswer(answer);
    EXPECT_TRUE(row->isShown);
    EXPECT_EQ(tp->backgroundRTImg->color, tp->answerColor);
    auto saved = Prefs::levelProgress();
    ASSERT_EQ(saved.size(), w->lines.size());
    EXPECT_EQ(saved[0], std::string(row->cells.size(), '1'));
    EXPECT_EQ(saved[1], std::string(w->lines[1]->cells.size(), '0'));

    w->CheckAnswer(answer);
    EXPECT_EQ(tp->backgroundRTImg->color, tp->existColor);

    // A valid word that is no answer becomes an extra word.
    std::string extra;
    // The word is taken from the level's own data, so the test names no fixed one. Classify only
    // sorts a word, while CheckAnswer acts on it, so this search changes no progress. The last
    // match is kept.
    for (auto& v : w->validWords)
        if (w->Classify(WordText::ToUpper(v)) == WordRegion::Outcome::Extra) extra = v;
    ASSERT_FALSE(extra.empty());
    int before = Data().curExtraWordProgress;
    w->CheckAnswer(extra);
    EXPECT_EQ(Data().curExtraWordProgress, before + 1);
    EXPECT_EQ(ExtraWord::instance->LevelFindedExtraWordNumber(), 1);
    EXPECT_EQ(Prefs::GetGlobalExtraWords(0, 0), std::vector<std::string>{extra});
    w->CheckAnswer(extra);
    EXPECT_EQ(Data().curExtraWordProgress, before + 1) << "found before: only the message";
    EXPECT_TRUE(ExtraWord::instance->isMessageShowing);

    // The last answer completes the level: progress deleted, the win dialog 2 s later.
    w->CheckAnswer(w->lines[1]->answer);
    // This level has two rows and the first is already found, so this answer finishes it.
    EXPECT_FALSE(CPlayerPrefs::HasKey("level_progress"));
    EXPECT_TRUE(MainController::instance->isGameComplete);
    Frames(130);
    EXPECT_TRUE(Showing(DialogType::Win));
}

TEST_F(PlayTest, TwoLetterWrongWordOnAWideWheelShowsTheAlertForOneAndAHalfSeconds) {
    OpenLevel(60);
    WordRegion* w = WordRegion::instance.get();
    ASSERT_GE(w->numLetters, 4);
    w->CheckAnswer("\xD8\xA8\xD8\xA8");  // two letters, not a word of this level
    // Makes sure the alert came from a wrong word, should the level's word list ever change.
    ASSERT_EQ(w->Classify("\xD8\xA8\xD8\xA8"), WordRegion::Outcome::Wrong);
    EXPECT_TRUE(w->mininumLetterAlert->activeSelf());
    // 80 frames are 1.33 s and 95 are 1.58 s, on either side of the 1.5 s limit.
    Frames(80);
    EXPECT_TRUE(w->mininumLetterAlert->activeSelf());
    Frames(15);
    EXPECT_FALSE(w->mininumLetterAlert->activeSelf());
}

TEST_F(PlayTest, HintsRevealInReadingOrderPayAndAreSavedForResume) {
    OpenLevel(0);
    WordRegion* w = WordRegion::instance.get();
    int price = CurrencyHandler::GetHintCoin();
    // With a price of zero the coin checks below would prove nothing.
    ASSERT_GT(price, 0);
    int coins = Data().coins;
    w->HintClick();
    EXPECT_EQ(Data().coins, coins - price);
    LineWord* row = w->lines[0];
    EXPECT_TRUE(row->cells.back()->isShown) << "the answer's first letter, in the rightmost cell";
    // One shown letter at the right end: a three-letter row is saved as "001".
    std::string expect(row->cells.size(), '0');
    expect.back() = '1';
    EXPECT_EQ(Prefs::levelProgress()[0], expect);
    EXPECT_EQ(Prefs::GetNumHint(0, 0, 0), 1);

    // Leaving and coming back shows the hinted letter again; the found row stays found.
    w->CheckAnswer(w->lines[1]->answer);
    OpenLevel(0);
    // Loading the scene again builds a new region, so the instance must be fetched anew and the
    // old row pointers dropped.
    w = WordRegion::instance.get();
    EXPECT_TRUE(w->lines[0]->cells.back()->isShown);
    EXPECT_FALSE(w->lines[0]->isShown);
    EXPECT_TRUE(w->lines[1]->isShown);

    // Many hint presses in one frame: one letter each, until all rows are shown; then free.
    coins = Data().coins;
    for (int i = 0; i < 10; ++i) w->HintClick();
    EXPECT_EQ(w->HiddenRows(), 0);
    // Row 1 is found and row 0 already shows one letter, so only the rest of row 0 is paid for. A
    // three-letter row would cost two hints and leave the other eight presses free.
    int revealed = static_cast<int>(w->lines[0]->cells.size()) - 1;
    // The last letter completes the level, whose prize is credited with that same save.
    EXPECT_EQ(Data().coins, coins - revealed * price + Pan::instance->thisLevelNumLeters);
    EXPECT_TRUE(MainController::instance->isGameComplete);
}

TEST_F(PlayTest, NotEnoughCoinsOpensTheShopAndChangesNothing) {
    OpenLevel(0);
    // One coin short is the closest case that must still be refused.
    Data().coins = CurrencyHandler::GetHintCoin() - 1;
    WordRegion::instance->HintClick();
    Frames(2);
    EXPECT_TRUE(Showing(DialogType::Shop));
    EXPECT_EQ(Data().coins, CurrencyHandler::GetHintCoin() - 1);
    EXPECT_EQ(WordRegion::instance->lines[0]->Progress(),
              std::string(WordRegion::instance->lines[0]->cells.size(), '0'));
}

TEST_F(PlayTest, ProgressOfAnotherShapeIsDiscardedAtLoad) {
    OpenLevel(0);
    // The number of strings fits the two rows but their lengths do not, so the whole record must
    // go rather than be applied in part.
    Prefs::levelProgress({"1", "11111"});
    OpenLevel(0);
    EXPECT_FALSE(CPlayerPrefs::HasKey("level_progress"));
    EXPECT_EQ(WordRegion::instance->HiddenRows(), 2);
    EXPECT_TRUE(WordRegion::CheckLevelProgress({"001", "00"}, {"ABC", "DE"}));
    EXPECT_FALSE(WordRegion::CheckLevelProgress({"001"}, {"ABC", "DE"}));
}

TEST_F(PlayTest, TappingAFoundRowOpensItsMeaningAndTintsItsCells) {
    OpenLevel(0);
    WordRegion* w = WordRegion::instance.get();
    w->lines[0]->ShowMeaningWord();
    Frames(2);
    EXPECT_FALSE(Showing(DialogType::meaningWord)) << "a hidden row has no meaning to show";
    w->CheckAnswer(w->lines[0]->answer);
    Frames(30);
    w->lines[0]->ShowMeaningWord();
    Frames(30);
    EXPECT_TRUE(Showing(DialogType::meaningWord));
    // Meanings are stored in the order of the rows, so row 0 goes with mean[0].
    EXPECT_EQ(w->selectedWordMeaning, Pan::instance->gameLevel.mean[0]);
    DialogController::instance->CloseCurrentDialog();
    Frames(40);
    EXPECT_FALSE(Showing(DialogType::meaningWord));
}

}  // namespace
}  // namespace qb::test

namespace qb::test {
namespace {

TEST_F(PlayTest, TheExtraWordWindowShowsTheNextPrizeInABagThatGoesAfterAWhile) {
    OpenLevel(0);
    DialogController::instance->ShowDialog(DialogType::ExtraWord, DialogShow::STACK);
    Frames(30);
    GameObject* bag = engine->Find("PrizeBag");
    ASSERT_NE(bag, nullptr);
    const std::string amount =
        "+" + std::to_string(CurrencyHandler::GetExtraWordTarget() * CurrencyHandler::GetExtraWordStep());
    EXPECT_EQ(bag->GetComponentInChildren<Text>()->text(), PluginExtension::ConvertArabicNumerals(amount));
    Frames(60 * 4 + 10);
    EXPECT_EQ(engine->Find("PrizeBag"), nullptr);
    EXPECT_TRUE(DialogController::instance->IsDialogShowing(DialogType::ExtraWord)) << "the window itself stays";
}

}  // namespace
}  // namespace qb::test
