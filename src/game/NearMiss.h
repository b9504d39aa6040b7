#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// Words that are nearly right: the same letters once the hamza forms, taa marbuta / haa and alef
// maqsura / yaa are folded together. A drawn word like that gets a gentle hint instead of being
// called wrong.
class NearMiss {
public:
    // The word with أ إ آ → ا, ؤ → و, ئ → ي, ء dropped, ة → ه and ى → ي.
    static std::string Fold(std::string_view word);
    // The hint for `drawn` when it folds to the same letters as one of `words` (answers or valid
    // words) that differs from it and that the wheel's letters can spell; nothing otherwise.
    static std::optional<std::string> HintFor(std::string_view drawn, const std::vector<std::string>& words,
                                              std::string_view wheelLetters);
    // Whether the letters of `word` can all be taken from `wheel`, each tile at most once.
    static bool Spellable(std::string_view word, std::string_view wheel);
};

}  // namespace qb
