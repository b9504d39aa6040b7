#pragma once

#include "Lexicon.h"

#include <string>
#include <vector>

namespace qb {

struct StackLevel {
    std::string hint;
    std::vector<std::u32string> words;
};

struct StackPack {
    std::string id;
    std::string displayName;
    std::vector<StackLevel> levels;
};

// Cuts every themed word list into a pack of word-stack levels that grow from three
// to eight words, each level a different slice of the theme.
class WordStackBuilder {
public:
    static constexpr int kLevelsPerPack = 15;
    static constexpr int kMinWords = 3;
    static constexpr int kMaxWords = 8;

    static std::vector<StackPack> build(const std::vector<ThemePack>& themes);
};

}  // namespace qb
