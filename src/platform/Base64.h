#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// Standard Base64 (RFC 4648 alphabet, "=" padding), as printable storage of binary values.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::string Encode(std::string_view bytes);
    // Strict: the text must be a whole number of padded quartets of the standard alphabet
    // (no white space). Anything else gives nothing.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace qb
