/*
 * Turns a level into a grid of answer rows and plays drawn words and hints against it. Load
 * derives the sizes with ComputeLayout, builds one row per answer and restores saved progress;
 * SetLinesPosition then places the rows, and Relayout repeats only the sizing and placing. A new
 * answer or a hint changes a row and then goes through CheckGameComplete, which saves the rows'
 * state and ends the level once none is hidden. Row i, answer i and progress entry i belong
 * together throughout, so the order of lines must not change.
 */
#include "game/WordRegion.h"

#include <algorithm>
#include <cmath>

#include "game/Cell.h"
#include "game/ExtraWord.h"
#include "game/LineWord.h"
#include "game/MainController.h"
#include "game/MonoUtils.h"
#include "game/NearMiss.h"
#include "game/StarSlideController.h"
#include "game/TextPreview.h"
#include "game/WinDialog.h"
#include "game/WordText.h"
#include "platform/SaveBatch.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "progress/CPlayerPrefs.h"
#include "progress/CurrencyController.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameDataController.h"
#include "progress/GameState.h"
#include "progress/Prefs.h"
#include "ui/Sound.h"
#include "ui/Timer.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

// The first region to wake becomes the shared instance; a later one leaves it alone, and OnDestroy
// clears it only for its owner.
void WordRegion::Awake() {
    if (!instance) instance = this;
}

void WordRegion::Start() {
    if (GameObject* a = mininumLetterAlert.get()) a->SetActive(false);
}

void WordRegion::OnDestroy() {
    if (instance == this) instance.reset();
}

// Can still be null when neither preview exists, so callers test the result.
TextPreview* WordRegion::Preview() const { return textPreview ? textPreview.get() : TextPreview::instance.get(); }

// 7 answers give one column, 8 give two and 123 give three.
int WordRegion::ColumnsFor(int n) {
    if (n <= 7) return 1;
    return n >= 123 ? 3 : 2;
}

WordRegion::Layout WordRegion::ComputeLayout(const std::vector<int>& L, float W, float H, float maxCell) {
    Layout g;
    int N = static_cast<int>(L.size());
    g.numCol = ColumnsFor(N);
    // Rounds up: 9 answers in two columns give 5 rows, five answers in the first column and four
    // in the second.
    g.numRow = (N + g.numCol - 1) / g.numCol;
    if (N == 0) return g;
    int R = g.numRow;
    // The longest answer of each column (answers come shortest first): the last of each full
    // column, then the very last answer when a column is left partly filled.
    float S = 0;
    // With lengths 3 3 4 4 5 5 6 6 7 and R = 5, k = 1 adds L[4] = 5, k = 2 stops at 10 > 9, and
    // the remainder adds L[8] = 7, so S = 12.
    for (int k = 1; k * R <= N; ++k) S += static_cast<float>(L[static_cast<size_t>(k * R - 1)]);
    if (N % g.numCol != 0) S += static_cast<float>(L[static_cast<size_t>(N - 1)]);
    if (g.numCol == 1) {
        // Rows are one cell high with 0.08 cell between them and 0.3 to spare, so 5 rows give H /
        // 5.62.
        g.cellSize = H / ((R - 1) * 0.08f + R + 0.3f);
        float byWidth = W / ((S - 1) * 0.08f + S);
        if (byWidth < g.cellSize) {
            g.cellSize = byWidth;
            g.hasLongLine = true;
        }
    } else {
        // A column has one gap fewer than its longest row has letters, hence S - numCol inner
        // gaps; S = 12 in two columns gives 12 + 0.8 + 0.4 = 13.2 cells across.
        float C = S + (S - g.numCol) * 0.08f + (g.numCol - 1) * 0.4f;
        g.cellSize = W / C;
        float byHeight = H / ((R + 1) * 0.08f + R);
        if (byHeight < g.cellSize) g.cellSize = byHeight;
    }
    // The cap leaves hasLongLine set, so a grid first limited by width keeps that vertical
    // placing.
    if (g.cellSize > maxCell) g.cellSize = maxCell;
    return g;
}

namespace {
constexpr float kColumnGap = 0.4f;
}  // namespace

std::vector<Vec2> WordRegion::ComputeLinePositions(const Layout& g, const std::vector<float>& w, float W, float H,
                                                   float* maxX0, float* maxX1) {
    std::vector<Vec2> out(w.size());
    float cs = g.cellSize;
    // An empty Layout has 0 rows, and R is a divisor below.
    int R = std::max(1, g.numRow);
    if (g.numCol == 1) {
        // Without a long row the block stands centred in the height.
        float block = 1.08f * cs * static_cast<float>(R - 1) + cs;
        float bottom = (H - block) / 2;
        for (size_t j = 0; j < w.size(); ++j) {
            int jj = static_cast<int>(j);
            float x = W / 2 - w[j] / 2;
            float y;
            if (!g.hasLongLine) {
                y = bottom + 1.08f * cs * static_cast<float>(R - 1 - jj);
            } else {
                // Here gap is the spare height per row, and rows stand cs + 0.15 gap apart. H =
                // 1000, cs = 100 and R = 5 give gap 100 and a pitch of 115, with the bottom row at
                // 146 and the top one at 606.
                float gap = (H - cs * R) / R;
                y = gap + (cs + 0.15f * gap) * (static_cast<float>(R - jj) - 0.6f);
            }
            out[j] = {x, y};
        }
        return out;
    }
    // Widest row of every column; the first column stands rightmost, the others follow leftwards,
    // 0.4 cell apart (the gap the cell size was computed with, so the grid fits the region).
    std::vector<float> colMax(static_cast<size_t>(g.numCol), 0.f);
    for (size_t j = 0; j < w.size(); ++j) {
        size_t c = std::min(static_cast<size_t>(g.numCol - 1), j / static_cast<size_t>(R));
        if (w[j] > colMax[c]) colMax[c] = w[j];
    }
    // Only ever raises the caller's values, so Load and Relayout zero them before placing the
    // rows.
    if (maxX0) *maxX0 = std::max(*maxX0, colMax[0]);
    if (maxX1)
        for (size_t c = 1; c < colMax.size(); ++c) *maxX1 = std::max(*maxX1, colMax[c]);
    std::vector<float> centre(colMax.size());
    float left = 0;
    // Runs from the last column to the first because left grows rightwards, which puts column 0 at
    // the right edge.
    for (size_t c = colMax.size(); c-- > 0;) {
        centre[c] = left + colMax[c] / 2;
        left += colMax[c] + kColumnGap * cs;
    }
    float total = left - kColumnGap * cs;
    float shift = (W - total) / 2;  // the grid stands centred in the region

    float gap = (H - cs * R) / (R + 1);
    // The share of a cell added to each step grows with the row count: 0.65 up to 4 rows, 0.9 from
    // 7 rows on.
    float f = 0.65f + (0.9f - 0.65f) * Clamp01((R - 4) / 3.0f);
    float step = gap + cs * f;
    float base = 0;
    bool overlap = step < 1.08f * cs;
    if (overlap) {
        // Rows would overlap: stack them a small gap apart, centred in the height.
        step = 1.08f * cs;
        // For H = 500, cs = 100 and R = 4 the gap is 20 and the step 85, less than 108; the rows
        // then stand 108 apart from base 38, at 362, 254, 146 and 38.
        base = (H - (step * static_cast<float>(R - 1) + cs)) / 2;
    }
    for (size_t j = 0; j < w.size(); ++j) {
        size_t c = std::min(static_cast<size_t>(g.numCol - 1), j / static_cast<size_t>(R));
        int r = static_cast<int>(j % static_cast<size_t>(R));
        float k = static_cast<float>(R - 1 - r);
        // k counts rows from the bottom, so without overlap the lowest row stands 2.5 gaps up.
        float y = overlap ? base + step * k : gap * (k + 2.5f) + cs * k * f;
        out[j] = {shift + centre[c] - w[j] / 2, y};
    }
    return out;
}

// Replaces the whole grid. The cell size must be known before the rows are built, and the rows'
// widths before SetLinesPosition runs.
void WordRegion::Load(const GameLevel& level) {
    Engine& e = Engine::Get();
    for (LineWord* l : lines)
        if (l) e.Destroy(l->gameObject());
    lines.clear();
    maxXLine0 = maxXLine1 = 0;

    gameLevel = level;
    validWords = level.ValidWordList();
    auto answers = level.AnswerList();
    numWords = static_cast<int>(answers.size());
    numLetters = level.LetterCount();
    answersUpper_.clear();
    std::vector<int> lengths;
    for (auto& a : answers) {
        answersUpper_.push_back(WordText::ToUpper(a));
        lengths.push_back(WordText::Length(a));
    }
    Vec2 box = transform().size();
    Layout g = ComputeLayout(lengths, box.x, box.y, maxCellSize);
    numCol = g.numCol;
    numRow = g.numRow;
    cellSize = g.cellSize;
    hasLongLine = g.hasLongLine;

    auto progress = GetLevelProgress();
    bool applyProgress = false;
    if (!progress.empty()) {
        // Saved progress that does not fit these answers is deleted rather than partly applied.
        if (CheckLevelProgress(progress, answers)) {
            applyProgress = true;
        } else {
            ClearLevelProgress();
        }
    }

    MonoUtils* mono = MonoUtils::instance.get();
    for (int i = 0; i < numWords; ++i) {
        GameObject* obj =
            (mono && mono->lineWord) ? e.Instantiate(mono->lineWord, gameObject()) : gameObject()->CreateChild("");
        obj->name = "LineWord_" + std::to_string(i);
        LineWord* row = obj->GetComponent<LineWord>();
        if (!row) row = obj->AddComponent<LineWord>();
        Transform& tr = obj->transform;
        tr.isRect = true;
        // Anchor and pivot at the lower-left corner match the origin ComputeLinePositions uses.
        tr.anchorMin = tr.anchorMax = {0, 0};
        tr.pivot = {0, 0};
        tr.localScale = Vec3::One();
        tr.anchoredPosition = {0, 0};
        row->answer = answersUpper_[static_cast<size_t>(i)];
        row->cellSize = cellSize;
        row->SetLineWidth();
        row->Build();
        if (applyProgress) row->SetProgress(progress[static_cast<size_t>(i)]);
        row->lineRowNum = i;
        row->wordMeaning =
            static_cast<size_t>(i) < level.mean.size() ? level.mean[static_cast<size_t>(i)] : std::string();
        lines.push_back(row);
    }
    SetLinesPosition();
}

void WordRegion::Relayout() {
    if (lines.empty()) return;
    std::vector<int> lengths;
    // Changing case keeps the letter count, so these lengths equal the ones Load measured.
    for (const auto& a : answersUpper_) lengths.push_back(WordText::Length(a));
    const Vec2 box = transform().size();
    const Layout g = ComputeLayout(lengths, box.x, box.y, maxCellSize);
    numCol = g.numCol;
    numRow = g.numRow;
    cellSize = g.cellSize;
    hasLongLine = g.hasLongLine;
    for (LineWord* l : lines) {
        l->cellSize = cellSize;
        l->SetLineWidth();
        l->LayOutCells();
    }
    maxXLine0 = maxXLine1 = 0;
    SetLinesPosition();
}

void WordRegion::SetLinesPosition() {
    Vec2 box = transform().size();
    // The values must follow the order of Layout's fields.
    Layout g{numCol, numRow, cellSize, hasLongLine};
    std::vector<float> widths;
    for (LineWord* l : lines) widths.push_back(l->lineWidth);
    auto pos = ComputeLinePositions(g, widths, box.x, box.y, &maxXLine0, &maxXLine1);
    for (size_t j = 0; j < lines.size(); ++j) lines[j]->transform().anchoredPosition = pos[j];
}

LineWord* WordRegion::RowOf(const std::string& w) const {
    for (LineWord* l : lines)
        if (l->answer == w) return l;
    return nullptr;
}

// Rows hold upper-case answers and are compared with w as given, while validWords is searched in
// lower case. Rows come first, so a word in both lists counts as an answer.
WordRegion::Outcome WordRegion::Classify(const std::string& w) const {
    if (const LineWord* row = RowOf(w)) return row->isShown ? Outcome::Exists : Outcome::NewAnswer;
    std::string lower = WordText::ToLower(w);
    if (!w.empty() && std::find(validWords.begin(), validWords.end(), lower) != validWords.end()) return Outcome::Extra;
    return Outcome::Wrong;
}

void WordRegion::CheckAnswer(const std::string& w) {
    SaveBatch batch;  // a found word, its score and a completion it brings are one save
    TextPreview* tp = Preview();
    Sound* sound = Sound::instance.get();
    switch (Classify(w)) {
        case Outcome::Extra:
            if (ExtraWord* x = ExtraWord::instance.get()) x->ProcessWorld(w);
            break;
        case Outcome::Wrong:
            // A near miss leaves the switch before the wrong colour and the letter alert, but
            // still reaches the FadeOut at the end.
            if (auto hint = NearMissHint(w)) {
                // Nearly right: a hint, nothing counted.
                if (tp) tp->ShowNearMiss(*hint);
                break;
            }
            if (tp) tp->SetWrongColor();
            if (WordText::Length(w) == 2 && numLetters >= 4) ShowMinimumLetterAlert();
            break;
        case Outcome::Exists:
            if (tp) tp->SetExistColor();
            if (!WinDialog::current && sound) sound->Play(Sound::Others::alert, 1.0f);
            break;
        case Outcome::NewAnswer: {
            LineWord* row = RowOf(w);
            if (tp) tp->SetAnswerColor();
            // Must come before CheckGameComplete, which saves what the rows show and counts the
            // hidden ones.
            row->ShowAnswer();
            CheckGameComplete();
            if (StarSlideController* s = StarSlideController::instance.get()) s->NormalWordUpdateScore(row->numLetters);
            if (sound) sound->Play(Sound::Others::Match, 1.0f);
            break;
        }
    }
    if (tp) tp->FadeOut();
}

// Compares in lower case against the valid words and every answer, including those already found.
std::optional<std::string> WordRegion::NearMissHint(const std::string& w) const {
    std::vector<std::string> words = validWords;
    for (const LineWord* l : lines) words.push_back(WordText::ToLower(l->answer));
    return NearMiss::HintFor(WordText::ToLower(w), words, WordText::ToLower(gameLevel.word));
}

void WordRegion::ShowMinimumLetterAlert() {
    GameObject* a = mininumLetterAlert.get();
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::alert, 1.0f);
    if (!a) return;
    a->SetActive(true);
    // Each alert takes a new number, so when a second one appears within alertTime the first timer
    // finds its number outdated and does not hide the alert early.
    int shot = ++alertShot_;
    Handle<GameObject> h(a);
    Timer::Schedule(this, alertTime, [this, h, shot] {
        if (h && shot == alertShot_) h->SetActive(false);
    });
}

int WordRegion::HiddenRows() const {
    int n = 0;
    for (LineWord* l : lines)
        if (!l->isShown) ++n;
    return n;
}

// Saves first, so a level left halfway can be resumed; once no row is hidden, that progress is
// deleted before OnComplete takes over.
void WordRegion::CheckGameComplete() {
    SaveLevelProgress();
    if (HiddenRows() == 0) {
        ClearLevelProgress();
        if (MainController* mc = MainController::instance.get()) mc->OnComplete();
    }
}

bool WordRegion::RevealHintLetter() {
    for (LineWord* row : lines) {
        if (row->isShown) continue;
        // ShowHint's result decides only whether the row scores; a letter that does not score
        // still returns true to the caller.
        if (row->ShowHint())
            if (StarSlideController* s = StarSlideController::instance.get()) s->NormalWordUpdateScore(row->numLetters);
        return true;
    }
    return false;
}

void WordRegion::HintClick() {
    SaveBatch batch;  // the price, the shown letter and the score in one save
    int price = CurrencyHandler::GetHintCoin();
    GameDataController* data = GameDataController::instance.get();
    // Without currency data the player counts as having 0 coins, so any positive price opens the
    // shop.
    int coins = data ? data->coins : 0;
    if (coins < price) {
        // The price is taken only after RevealHintLetter succeeds, so a grid with no hidden row
        // costs nothing.
        if (DialogController* dc = DialogController::instance.get())
            dc->ShowDialog(DialogType::Shop, DialogShow::REPLACE_CURRENT);
    } else if (RevealHintLetter()) {
        CurrencyController::CurrencyCoinManageDecrease(price);
        CheckGameComplete();
        Prefs::AddToNumHint(GameState::currentWorld, GameState::currentSubWorld, GameState::currentLevel);
    }
    if (Sound* s = Sound::instance.get()) s->PlayButton();
}

// Same reveal and bookkeeping as HintClick, without a price or a button sound.
void WordRegion::HintClickRewardedAds() {
    SaveBatch batch;
    if (!RevealHintLetter()) return;
    CheckGameComplete();
    Prefs::AddToNumHint(GameState::currentWorld, GameState::currentSubWorld, GameState::currentLevel);
}

// Empty means nothing to restore, which includes every level other than the frontier one.
std::vector<std::string> WordRegion::GetLevelProgress() const {
    if (!Prefs::IsLastLevel()) return {};
    return Prefs::levelProgress();
}

bool WordRegion::CheckLevelProgress(const std::vector<std::string>& progress, const std::vector<std::string>& answers) {
    if (progress.size() != answers.size()) return false;
    // Progress holds one byte per letter, while answers are UTF-8: a three-letter Arabic answer
    // takes six bytes but needs a progress string of size 3.
    for (size_t i = 0; i < answers.size(); ++i)
        if (static_cast<int>(progress[i].size()) != WordText::Length(answers[i])) return false;
    return true;
}

void WordRegion::ClearLevelProgress() {
    if (Prefs::IsLastLevel()) CPlayerPrefs::DeleteKey("level_progress");
}

void WordRegion::SaveLevelProgress() {
    // Replaying an earlier level must not overwrite the frontier level's progress.
    if (!Prefs::IsLastLevel()) return;
    std::vector<std::string> progress;
    progress.reserve(lines.size());
    for (LineWord* l : lines) progress.push_back(l->Progress());
    Prefs::levelProgress(progress);
}

// Reapplies saved progress to the existing rows without rebuilding them, stopping at the shorter
// of the two lists.
void WordRegion::UpdateBoard() {
    auto progress = GetLevelProgress();
    if (progress.empty()) return;
    for (size_t i = 0; i < lines.size() && i < progress.size(); ++i) lines[i]->SetProgress(progress[i]);
}

void WordRegion::OnApplicationPause(bool paused) {
    // Only a resume matters here; the board is refreshed resumeDelay later.
    if (paused) return;
    Timer::Schedule(this, resumeDelay, [this] { UpdateBoard(); });
}

}  // namespace qb
