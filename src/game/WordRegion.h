#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/GameLevel.h"
#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class LineWord;
class TextPreview;

// The answer grid: sizes and places one row of cells per answer in one, two or three columns
// (right to left), checks drawn words against the answers, gives hints and keeps the frontier
// level's progress so the level can be left and resumed.
class WordRegion : public Component {
public:
    static inline Handle<WordRegion> instance;

    enum class Outcome { NewAnswer, Exists, Extra, Wrong };

    // Sizes of a grid for given answer lengths in a W x H region.
    struct Layout {
        int numCol = 1;
        int numRow = 0;
        float cellSize = 0;
        bool hasLongLine = false;
    };

    GameLevel gameLevel;
    std::vector<LineWord*> lines;  // rows in answer order (children of the region)
    std::vector<std::string> validWords;
    int numWords = 0;
    int numCol = 1;
    int numRow = 0;
    int numLetters = 0;
    float cellSize = 0;
    bool hasLongLine = false;
    float maxXLine0 = 0;
    float maxXLine1 = 0;
    Handle<TextPreview> textPreview;
    Handle<GameObject> mininumLetterAlert;
    std::string selectedWordMeaning;
    std::string selectedWord;  // the tapped row's answer, shown above its meaning
    // Largest cell side (scene setting): a level of few short answers would otherwise fill the
    // whole region with a few huge squares.
    float maxCellSize = 1e9f;
    float alertTime = 1.5f;
    float resumeDelay = 0.5f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void Load(const GameLevel& level);
    void SetLinesPosition();
    // Fits the grid to the region's size and maxCellSize again (the screen was laid out anew),
    // keeping every row, what it shows and its animations.
    void Relayout();

    // The grid's sizing rules (columns, rows, letter sum and cell size).
    static int ColumnsFor(int numAnswers);
    static Layout ComputeLayout(const std::vector<int>& lengths, float W, float H, float maxCell = 1e9f);
    // Local position (region's lower-left origin) of every row, given the row widths.
    static std::vector<Vec2> ComputeLinePositions(const Layout& layout, const std::vector<float>& widths, float W,
                                                  float H, float* maxX0 = nullptr, float* maxX1 = nullptr);

    Outcome Classify(const std::string& w) const;
    // The gentle hint for a wrong word that is an answer or valid word but for its hamza, taa
    // marbuta or alef maqsura; nothing when it is simply wrong.
    std::optional<std::string> NearMissHint(const std::string& w) const;
    void CheckAnswer(const std::string& w);
    void CheckGameComplete();
    void HintClick();
    void HintClickRewardedAds();

    std::vector<std::string> GetLevelProgress() const;
    static bool CheckLevelProgress(const std::vector<std::string>& progress, const std::vector<std::string>& answers);
    void ClearLevelProgress();
    void SaveLevelProgress();
    void UpdateBoard();
    // Rows not yet revealed.
    int HiddenRows() const;

private:
    // The row whose answer is `w`, or null.
    LineWord* RowOf(const std::string& w) const;
    TextPreview* Preview() const;
    void ShowMinimumLetterAlert();
    // Reveals one letter of the first hidden row; false when every row is shown.
    bool RevealHintLetter();
    int alertShot_ = 0;
    std::vector<std::string> answersUpper_;
};

}  // namespace qb
