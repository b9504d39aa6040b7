#pragma once
#include <string_view>

namespace qb {

// Number of characters (code points) of a UTF-8 text.
inline int Utf8Length(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace qb
