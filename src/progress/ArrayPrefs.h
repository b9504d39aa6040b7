#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// List values in the preference stores.
//  - String lists, through the facade: Base64(header) + "|" + the entries concatenated, where the
//    header is the type byte 3 and one length byte (UTF-16 code units) per entry.
//  - Bool arrays, plain store: Base64 of type byte 2, the count as int32 little-endian, then the
//    values packed eight to a byte, least significant bit first.
//  - Float arrays, plain store: Base64 of type byte 0, then each value as IEEE-754 single, little-endian.
// Readers give an empty list for an absent or unreadable value; writers refuse what they cannot
// encode. Both log why.
class ArrayPrefs {
public:
    static bool SetStringArray(std::string_view key, const std::vector<std::string>& entries);
    // Entries that are nothing stand for missing (null) strings, which are refused.
    static bool SetStringArray(std::string_view key, std::span<const std::optional<std::string>> entries);
    static std::vector<std::string> GetStringArray(std::string_view key);

    static bool SetBoolArray(std::string_view key, const std::vector<bool>& values);
    static std::vector<bool> GetBoolArray(std::string_view key);

    static bool SetFloatArray(std::string_view key, std::span<const float> values);
    static std::vector<float> GetFloatArray(std::string_view key);

    // The encodings alone, for tests and tools.
    static std::string EncodeBoolArray(const std::vector<bool>& values);
    static std::string EncodeFloatArray(std::span<const float> values);
    // Length of UTF-8 text in UTF-16 code units.
    static std::size_t Utf16Length(std::string_view text);
};

}  // namespace qb
