#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// The words notebook: every answer and extra word the player has found, with its meaning and the
// map land of the level it was found in.
class WordsNotebook {
public:
    struct Entry {
        std::string word;
        std::string meaning;  // empty for an extra word no level explains
        int level = 0;        // 1-based level where it was first found
        int land = 0;         // map land of that level (0..6)
        bool extra = false;   // found as an extra word
        std::string folded;   // the word with hamza and the like folded, for searching
    };

    // What the notebook reads, so it can be filled from the stores or from a test.
    struct Source {
        int completedLevels = 0;                    // levels 0..n-1 are complete
        int frontierLevel = -1;                     // 0-based level in play (its revealed rows count)
        std::vector<std::string> frontierProgress;  // "1"/"0" per cell, one string per row
        std::function<std::vector<std::string>(int level)> foundExtraWords;  // 0-based level
        std::vector<int> storyLevels;                                        // first level of each chapter (1-based)
    };

    // Every found word once, in the order the levels were played.
    static std::vector<Entry> Collect(const Source& source);
    // The source as the player's progress stands now.
    static Source Current();
    // Entries whose word (folded) or meaning contains the query; all of them for an empty query.
    static std::vector<const Entry*> Filter(const std::vector<Entry>& entries, std::string_view query);
};

}  // namespace qb
