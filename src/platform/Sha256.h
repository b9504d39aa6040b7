#pragma once

#include <string>
#include <string_view>

namespace qb {

// SHA-256 of a byte string, for integrity checks of files that travel (exported progress).
class Sha256 {
public:
    // The 32 digest bytes as 64 lower-case hexadecimal digits.
    static std::string HexDigest(std::string_view bytes);
};

}  // namespace qb
