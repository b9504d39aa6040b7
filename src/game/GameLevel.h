#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// One level's record: the wheel's letters, the answers (one grid row each), every acceptable word
// and one meaning per answer.
struct GameLevel {
    std::string word;
    std::string answers;
    std::string validWords;
    std::vector<std::string> mean;

    // A bar-separated list: empty pieces are dropped, pieces are not trimmed.
    static std::vector<std::string> SplitList(std::string_view list);
    std::vector<std::string> AnswerList() const { return SplitList(answers); }
    std::vector<std::string> ValidWordList() const { return SplitList(validWords); }
    // `word` without surrounding white space.
    std::string TrimmedWord() const;
    // Number of letter tiles (characters of the trimmed word).
    int LetterCount() const;
};

}  // namespace qb
