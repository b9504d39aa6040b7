#pragma once

#include "game/WordBlocklist.h"

#include <filesystem>
#include <string>

namespace qb {

// The game's list of refused words (assets/content/blocklist.txt), read with the game's own
// matcher so the tool and the game refuse exactly the same words.
class Blocklist {
public:
    static Blocklist load(const std::filesystem::path& file);

    bool blocks(std::u32string_view word) const;
    std::size_t size() const { return list_.StemCount() + list_.RootCount(); }

private:
    WordBlocklist list_;
};

}  // namespace qb
