/*
 * Searches for a letter board by random placement with backtracking. Create splits the words into
 * letters and, for each attempt, resets a slightly larger board and calls PlaceAll, which places
 * the words in the order given. For each word PlaceAll asks Candidates for the possible spots,
 * lets Place write one inside an undo frame, recurses, and calls UndoFrame if the rest fails.
 * Placing keeps columns free of holes and occupied columns side by side, which Candidates, the
 * shifts and Convert rely on.
 */
#include "wordstack/BoardCreator.h"

#include <algorithm>
#include <random>

#include "platform/Log.h"
#include "ui/JobWorker.h"

namespace qb::wordstack {

BoardCreator::BoardCreator(int xCells, int yCells, std::uint32_t seed) : rng_(seed) { Reset(xCells, yCells); }

void BoardCreator::Reset(int xCells, int yCells) {
    xCells_ = xCells;
    yCells_ = yCells;
    cells_.assign(static_cast<size_t>(xCells) * static_cast<size_t>(yCells), Cell{});
    for (int y = 0; y < yCells; ++y)
        for (int x = 0; x < xCells; ++x) {
            cells_[Index(x, y)].x = x;
            cells_[Index(x, y)].y = y;
        }
    placedVerticals_.assign(static_cast<size_t>(xCells), false);
    frames_.clear();
    frameIds_.clear();
    // Frame ids start at 0, so -1 marks a cell that no frame has recorded.
    touchedIn_.assign(cells_.size(), -1);
    placements_ = 0;
}

// Lengths count letters from SplitLetters rather than bytes, as one letter may take several bytes.
// An empty list gives 2 rows and 0 columns.
void BoardCreator::PreferredSize(const std::vector<std::string>& words, int& rows, int& cols) {
    int longest = 0;
    for (auto& w : words) longest = std::max(longest, static_cast<int>(SplitLetters(w).size()));
    rows = std::max(static_cast<int>(words.size()), longest + 2);
    cols = longest;
}

// Scans from the top row down and from right to left. On the way, freeRoom[x] counts the empty
// cells above a column's stack, and openRun the adjacent columns, from x rightwards, that can take
// a letter in this row.
std::vector<BoardCreator::Candidate> BoardCreator::Candidates(int k, int n, int* horizontalCount) const {
    std::vector<Candidate> front;  // vertical and shift candidates, newest first
    std::vector<Candidate> horizontal;
    std::vector<int> freeRoom(static_cast<size_t>(xCells_), 0);
    int emptyBottom = 0;
    for (int x = 0; x < xCells_; ++x)
        if (!Has(x, 0)) ++emptyBottom;
    for (int y = yCells_ - 1; y >= 0; --y) {
        int openRun = 0;
        int distance = 1;
        bool distanceDefined = (k == 0) || y > 0;
        int emptyRight = 0;
        for (int x = xCells_ - 1; x >= 0; --x) {
            const bool letter = Has(x, y);
            if (y == 0 && letter && yCells_ >= n) {
                // Empty columns not yet passed must lie to the left. A shift opens a column
                // between two occupied neighbours, so it needs an empty column on the side it
                // pushes towards.
                const int emptyLeft = emptyBottom - emptyRight;
                if (emptyRight > 0 && x >= 1 && Has(x - 1, 0)) front.push_back({x, y, Placement::ShiftRight});
                if (emptyLeft > 0 && x < xCells_ - 1 && Has(x + 1, 0)) front.push_back({x, y, Placement::ShiftLeft});
            }
            if (!letter) {
                ++freeRoom[x];
                if (y == 0) ++emptyRight;
            }
            const bool open = freeRoom[x] >= 1 && (y == 0 || Has(x, y - 1));
            openRun = open ? openRun + 1 : 0;
            if (k == 0) {
                distance = 1;
            } else if (letter) {
                distance = 1;
                distanceDefined = true;
            } else {
                ++distance;
            }
            // Past the first word, a horizontal run must cover a letter already in its row, which
            // it will push up. With n = 3 and a letter at x = 4, distance is 3 at x = 2, which
            // fits, and 4 at x = 1, which doesn't.
            if (distanceDefined && distance <= n && openRun >= n) horizontal.push_back({x, y, Placement::Horizontal});
            // A column takes at most one vertical word. It goes in beneath an existing letter,
            // except for the first word, which starts on the bottom row.
            if (!placedVerticals_[x] && freeRoom[x] >= n && (letter || (k == 0 && y == 0)))
                front.push_back({x, y, Placement::Vertical});
        }
    }
    std::vector<Candidate> out(front.rbegin(), front.rend());
    // Horizontals must come last: PlaceAll finds them by their count from the end.
    out.insert(out.end(), horizontal.begin(), horizontal.end());
    if (horizontalCount) *horizontalCount = static_cast<int>(horizontal.size());
    return out;
}

void BoardCreator::Write(int x, int y, const std::string& letter) {
    const int i = Index(x, y);
    // Only the first write to a cell in a frame is recorded, since that holds the value to
    // restore. Writes outside a frame can't be undone.
    if (!frames_.empty() && touchedIn_[i] != frameIds_.back()) {
        touchedIn_[i] = frameIds_.back();
        frames_.back().push_back({false, i, cells_[i].letter, false});
    }
    cells_[i].letter = letter;
}

void BoardCreator::WriteFlag(int x, bool on) {
    if (placedVerticals_[x] == on) return;
    if (!frames_.empty()) frames_.back().push_back({true, x, {}, placedVerticals_[x]});
    placedVerticals_[x] = on;
}

void BoardCreator::Lift(int x, int y, int by) {
    int top = y;
    while (top < yCells_ && Has(x, top)) ++top;  // first empty cell at or above y
    // Works from the top down so that each letter moves into a cell already vacated; the other way
    // round would overwrite letters not yet moved.
    for (int yy = top - 1; yy >= y; --yy) {
        if (yy + by < yCells_) Write(x, yy + by, LetterAt(x, yy));
        Write(x, yy, {});
    }
}

void BoardCreator::Place(const std::vector<std::string>& word, const Candidate& c) {
    frames_.emplace_back();
    // Ids aren't reused after an undo, so marks left in touchedIn_ by a dropped frame can't be
    // mistaken for those of a new one.
    frameIds_.push_back(frameSerial_++);
    ++placements_;
    const int n = static_cast<int>(word.size());
    auto moveColumn = [&](int from, int to) {
        for (int y = 0; y < yCells_; ++y) Write(to, y, LetterAt(from, y));
        WriteFlag(to, placedVerticals_[from]);
    };
    auto emptyColumn = [&](int x) {
        for (int y = 0; y < yCells_; ++y) Write(x, y, {});
        WriteFlag(x, false);
    };
    switch (c.kind) {
        case Placement::ShiftRight:
            // Starts at the far end so each column is copied before it is overwritten. The last
            // column is empty, as a candidate of this kind requires room on the right.
            for (int x = xCells_ - 2; x >= c.x; --x) moveColumn(x, x + 1);
            emptyColumn(c.x);
            break;
        case Placement::ShiftLeft:
            for (int x = 1; x <= c.x; ++x) moveColumn(x, x - 1);
            emptyColumn(c.x);
            break;
        case Placement::Vertical:
            Lift(c.x, c.y, n);
            break;
        case Placement::Horizontal:
            break;
    }
    // A coin toss decides whether the word is written forwards or backwards.
    const bool forward = Range(0, 2) == 1;
    for (int i = 0; i < n; ++i) {
        const std::string& letter = word[forward ? i : n - 1 - i];
        if (c.kind == Placement::Horizontal) {
            Lift(c.x + i, c.y, 1);
            Write(c.x + i, c.y, letter);
        } else {
            Write(c.x, c.y + i, letter);
        }
    }
    // Set after the shift, because emptyColumn has just cleared the flag of this column.
    if (c.kind != Placement::Horizontal) WriteFlag(c.x, true);
}

void BoardCreator::UndoFrame() {
    if (frames_.empty()) return;
    auto& frame = frames_.back();
    // Newest first, because a flag may be recorded more than once in a frame; the oldest value has
    // to be written last.
    for (auto it = frame.rbegin(); it != frame.rend(); ++it) {
        if (it->isFlag)
            placedVerticals_[it->index] = it->flag;
        else
            cells_[it->index].letter = it->letter;
    }
    frames_.pop_back();
    frameIds_.pop_back();
}

bool BoardCreator::PlaceAll(const std::vector<std::vector<std::string>>& words, int k) {
    if (k >= static_cast<int>(words.size())) return true;
    // Undoing doesn't give placements back, so the budget bounds the whole attempt. Once it is
    // spent, each level undoes its own word and returns false.
    if (placements_ > kPlacementBudget) return false;
    const int n = static_cast<int>(words[k].size());
    int h = 0;
    std::vector<Candidate> cands = Candidates(k, n, &h);
    const int c = static_cast<int>(cands.size());
    for (int i = 0; i < c; ++i) {
        int r;
        if (h > 0) {
            if (k % 2 == 0) {
                r = Range(c - h, c);
                --h;
            } else {
                r = Range(0, h);
            }
        } else {
            // Draws from the entries not yet moved to the front, one step of a Fisher-Yates
            // shuffle per try.
            r = Range(i, c);
        }
        std::swap(cands[r], cands[i]);
        Place(words[k], cands[i]);
        if (PlaceAll(words, k + 1)) return true;
        UndoFrame();
        if (placements_ > kPlacementBudget) return false;
    }
    return false;
}

BoardData BoardCreator::Convert() const {
    BoardData b;
    std::vector<int> keepCols;
    // Columns have no holes, so an empty bottom cell means an empty column, which is dropped.
    for (int x = 0; x < xCells_; ++x)
        if (Has(x, 0)) keepCols.push_back(x);
    int rows = yCells_;
    // Trims empty rows from the top: with the highest letter at y = 3, four rows remain. Row 0 of
    // the result is the bottom row.
    while (rows > 0) {
        bool any = false;
        for (int x : keepCols) any = any || Has(x, rows - 1);
        if (any) break;
        --rows;
    }
    b.rows = rows;
    b.cols = static_cast<int>(keepCols.size());
    b.board.assign(static_cast<size_t>(rows), std::vector<std::string>(keepCols.size()));
    for (int y = 0; y < rows; ++y)
        for (size_t i = 0; i < keepCols.size(); ++i) b.board[y][i] = LetterAt(keepCols[i], y);
    return b;
}

std::optional<BoardData> BoardCreator::Create(const std::vector<std::string>& words, int preferredRows,
                                              int preferredCols, std::uint32_t seed) {
    if (seed == 0) seed = std::random_device{}();
    std::vector<std::vector<std::string>> letters;
    letters.reserve(words.size());
    for (auto& w : words) letters.push_back(SplitLetters(w));
    BoardCreator creator(preferredCols, preferredRows, seed);
    // Both sides grow by one per attempt: 7 by 5 becomes 9 by 7 on the third. The generator isn't
    // reseeded, so a fixed non-zero seed repeats the whole series.
    for (int a = 0; a < kMaxAttempts; ++a) {
        const int rows = preferredRows + a, cols = preferredCols + a;
        if (a > 0)
            Log::Info("[BoardCreator] Could not create valid board with rows:" + std::to_string(rows - 1) +
                      " cols:" + std::to_string(cols - 1) + "... Trying again with rows:" + std::to_string(rows) +
                      " cols" + std::to_string(cols));
        creator.Reset(cols, rows);
        if (creator.PlaceAll(letters)) return creator.Convert();
    }
    Log::Error("[BoardCreator] Failed creating a board with teh given input");
    return std::nullopt;
}

void BoardCreator::CreateBoardAsync(std::vector<std::string> words, int preferredRows, int preferredCols,
                                    std::uint32_t seed, std::function<void(std::optional<BoardData>)> done) {
    // The job owns its copies of the words and the callback, so the caller's may go away. `done`
    // also runs on failure, with an empty optional.
    JobWorker::Run([words = std::move(words), preferredRows, preferredCols, seed,
                    done = std::move(done)]() mutable -> std::function<void()> {
        auto board = Create(words, preferredRows, preferredCols, seed);
        return [board = std::move(board), done = std::move(done)]() mutable { done(std::move(board)); };
    });
}

}  // namespace qb::wordstack
