/*
 * Loads the refused words, throwing with the file name and reason on failure, and encodes each
 * queried word as UTF-8 for the matcher.
 */
#include "Blocklist.h"

#include "ArabicText.h"

#include <stdexcept>

namespace qb {

Blocklist Blocklist::load(const std::filesystem::path& file) {
    std::string why;
    auto list = WordBlocklist::LoadFile(file.string(), &why);
    if (!list) throw std::runtime_error(file.string() + ": " + why);
    Blocklist b;
    b.list_ = std::move(*list);
    return b;
}

bool Blocklist::blocks(std::u32string_view word) const { return list_.Blocks(ArabicText::encode(word)); }

}  // namespace qb
