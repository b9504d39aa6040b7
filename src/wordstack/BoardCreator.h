#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "wordstack/BoardData.h"

namespace qb::wordstack {

// Builds a board in which every word lies in a straight run, by inserting the words one after
// another (shortest first) into a growing stack of letters, backtracking when a word finds no
// place. The working board counts x in columns from the left and y in rows from the bottom.
class BoardCreator {
public:
    enum class Placement { Horizontal = 0, Vertical = 1, ShiftLeft = 2, ShiftRight = 3 };
    struct Candidate {
        int x = 0, y = 0;
        Placement kind = Placement::Horizontal;
        bool operator==(const Candidate&) const = default;
    };
    struct Cell {
        int x = 0, y = 0;
        std::string letter;
    };
    // Attempts of growing size before giving up.
    static constexpr int kMaxAttempts = 1000;
    // Placements one attempt may try before it counts as failed (keeps a hopeless attempt from
    // searching for ever; boards of the shipped levels need a few dozen).
    static constexpr long kPlacementBudget = 200000;

    BoardCreator(int xCells, int yCells, std::uint32_t seed);

    // The board of the words, or nothing when 1000 attempts fail. Seed 0 seeds from the device.
    static std::optional<BoardData> Create(const std::vector<std::string>& words, int preferredRows, int preferredCols,
                                           std::uint32_t seed);
    // The same on the worker thread; `done` runs on the main thread.
    static void CreateBoardAsync(std::vector<std::string> words, int preferredRows, int preferredCols,
                                 std::uint32_t seed, std::function<void(std::optional<BoardData>)> done);
    // The first attempt's size: rows max(words, longest + 2), columns the longest word.
    static void PreferredSize(const std::vector<std::string>& words, int& rows, int& cols);

    // An empty working board of that size; the generator goes on where it was.
    void Reset(int xCells, int yCells);
    int xCells() const { return xCells_; }
    int yCells() const { return yCells_; }
    const std::string& LetterAt(int x, int y) const { return cells_[Index(x, y)].letter; }
    void SetLetter(int x, int y, std::string letter) { cells_[Index(x, y)].letter = std::move(letter); }
    bool PlacedVertical(int x) const { return placedVerticals_[x]; }

    // Where word number k (0-based, in placing order) of n letters may go on the working board;
    // `horizontalCount` receives how many of them (the last ones) are horizontal.
    std::vector<Candidate> Candidates(int k, int n, int* horizontalCount = nullptr) const;
    // Writes the word at the candidate inside a new undo frame.
    void Place(const std::vector<std::string>& word, const Candidate& c);
    void UndoFrame();
    // Places words[k..] with backtracking; true when all are placed.
    bool PlaceAll(const std::vector<std::vector<std::string>>& words, int k = 0);
    BoardData Convert() const;

private:
    struct Undo {
        bool isFlag = false;
        int index = 0;
        std::string letter;
        bool flag = false;
    };
    int Index(int x, int y) const { return y * xCells_ + x; }
    bool Has(int x, int y) const { return !cells_[Index(x, y)].letter.empty(); }
    void Write(int x, int y, const std::string& letter);
    void WriteFlag(int x, bool on);
    void Lift(int x, int y, int by);
    int Range(int lo, int hi) { return lo + static_cast<int>(rng_() % static_cast<std::uint32_t>(hi - lo)); }

    int xCells_, yCells_;
    std::vector<Cell> cells_;
    std::vector<bool> placedVerticals_;
    std::vector<std::vector<Undo>> frames_;
    std::vector<int> touchedIn_;  // per cell: the frame that last recorded it
    int frameSerial_ = 0;
    std::vector<int> frameIds_;
    std::mt19937 rng_;
    long placements_ = 0;
};

}  // namespace qb::wordstack
