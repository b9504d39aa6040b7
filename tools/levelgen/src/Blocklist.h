#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace qb {

// Words that may never appear in shipped content. A word is blocked when the word itself,
// or what is left of it after removing attached prefixes and suffixes, is an entry.
class Blocklist {
public:
    static Blocklist load(const std::filesystem::path& file);
    void add(std::u32string_view entry);

    bool blocks(std::u32string_view word) const;
    std::size_t size() const { return entries_.size(); }

private:
    std::set<std::u32string> entries_;  // folded spellings
};

}  // namespace qb
