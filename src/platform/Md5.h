#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qb {

// MD5 digest of a byte string (used for naming and key derivation, never for security by itself).
class Md5 {
public:
    static std::array<std::uint8_t, 16> Digest(std::string_view bytes);
    // The 16 digest bytes as 32 lower-case hexadecimal digits.
    static std::string HexDigest(std::string_view bytes);
};

}  // namespace qb
