/*
 * Shuffles each theme's words once, then deals them out in consecutive slices, one per level, each
 * sorted shortest first. The generator starts from a fixed seed and runs on across themes, so
 * adding or resizing a theme changes the shuffles after it.
 */
#include "WordStackBuilder.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace qb {

std::vector<StackPack> WordStackBuilder::build(const std::vector<ThemePack>& themes) {
    std::vector<StackPack> packs;
    std::uint64_t state = 0x2545F4914F6CDD1Dull;
    const auto next = [&state]() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (const auto& theme : themes) {
        if (theme.words.size() < std::size_t(kMaxWords))
            throw std::runtime_error("word-stack theme " + theme.id + " needs at least 8 words");
        std::vector<std::u32string> order = theme.words;
        for (std::size_t i = order.size() - 1; i > 0; --i) std::swap(order[i], order[std::size_t(next() % (i + 1))]);
        StackPack pack;
        pack.id = theme.id;
        pack.displayName = theme.displayName;
        std::size_t cursor = 0;
        for (int k = 0; k < kLevelsPerPack; ++k) {
            // Integer division rounded to nearest: k = 1 gives 3 + 12 / 14 = 3, k = 2 gives 3 + 17
            // / 14 = 4, and k = 14 gives 8.
            const int count =
                kMinWords + (k * (kMaxWords - kMinWords) + (kLevelsPerPack - 1) / 2) / (kLevelsPerPack - 1);
            StackLevel level;
            level.hint = theme.hint;
            for (int i = 0; i < count; ++i) {
                // The cursor wraps around, and as a theme has at least kMaxWords entries, no level
                // takes the same entry twice.
                level.words.push_back(order[cursor % order.size()]);
                ++cursor;
            }
            std::stable_sort(level.words.begin(), level.words.end(),
                             [](const auto& a, const auto& b) { return a.size() < b.size(); });
            pack.levels.push_back(std::move(level));
        }
        packs.push_back(std::move(pack));
    }
    return packs;
}

}  // namespace qb
