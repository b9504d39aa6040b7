#pragma once

#include "Lexicon.h"

#include <set>
#include <string>
#include <vector>

namespace qb {

// One range of levels sharing a wheel size; the answer target grows from
// minAnswers at `first` to maxAnswers at `last`.
struct LevelBand {
    int first;
    int last;
    int letters;
    int minAnswers;
    int maxAnswers;
};

struct PlannedLevel {
    int index = 0;
    std::u32string wheel;               // letters in the order the wheel shows them
    std::vector<int> answers;           // indexes into the pool, shortest first
    std::vector<std::u32string> valid;  // every valid word the wheel forms, answers included
    int target = 0;                     // answers the band asked for
};

// Chooses the wheels and answers of every level, greedily and deterministically:
// levels are filled in order, each taking the unused wheel whose best answers are the
// most common, so the first levels of every band get the everyday words.
class LevelPlanner {
public:
    static const std::vector<LevelBand>& bands();
    static int targetAnswers(const LevelBand& band, int level);
    static int minimumAnswerLength(int wheelLetters) { return wheelLetters <= 3 ? 2 : 3; }

    LevelPlanner(const std::vector<AnswerWord>& pool, const std::vector<std::u32string>& validWords,
                 const std::vector<double>& validScores);

    // Levels before this one ask only for everyday words.
    static constexpr int kEverydayLevels = 30;

    // The game's star fill (0.33 and 0.66 of the total, in float as the game computes it).
    static float starFill(int star, float reached, float total);
    // Whether a level with these answer and extra-word lengths earns one star for all its
    // answers and two for all answers plus the shorter half of its extra words.
    static bool starsReachable(int answerLetters, std::vector<int> extraLengths);
    // Two wheels that differ by one letter (one swapped, or one more).
    static bool nearWheels(const std::u32string& sortedA, const std::u32string& sortedB);

    // In propose mode words without a meaning may be used, but reviewed words are
    // strongly preferred so the set of words still to be reviewed stays small.
    std::vector<PlannedLevel> plan(bool propose);

    // The bands as plan() fitted them to the wheels the pool offers.
    const std::vector<LevelBand>& fittedBands() const { return bands_; }
    static std::vector<LevelBand> fitBands(const std::vector<std::size_t>& viable);

    // Answer uses per pool index after plan().
    const std::vector<int>& uses() const { return uses_; }

private:
    struct Candidate {
        std::u32string key;   // sorted letters
        std::u32string base;  // the pool word the wheel was made from
        ArabicText::LetterCounts counts{};
        std::uint64_t mask = 0;
        std::vector<int> formable;  // pool indexes of possible answers
        bool used = false;
    };

    std::vector<PlannedLevel> planWith(bool propose, const std::vector<std::size_t>& caps);
    double adjusted(int word, int letters, bool propose) const;
    bool evaluate(const Candidate& c, int letters, int target, bool propose, bool everydayOnly, double& value,
                  std::vector<int>& chosen) const;
    bool goodFullWord(const AnswerWord& w, int letters) const;
    std::vector<std::u32string> chooseValid(const Candidate& c, int letters, const std::vector<int>& answers) const;
    std::u32string shuffledWheel(const std::u32string& base, int level, const std::vector<int>& answers) const;

    const std::vector<AnswerWord>& pool_;
    std::vector<std::uint64_t> poolMasks_;
    std::vector<std::u32string> valid_;
    std::vector<double> validScores_;
    std::set<std::u32string> validSet_;
    std::vector<ArabicText::LetterCounts> validCounts_;
    std::vector<std::uint64_t> validMasks_;
    std::vector<int> uses_;
    std::vector<LevelBand> bands_;
};

}  // namespace qb
