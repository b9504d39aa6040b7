/*
 * Packs each list into one string and unpacks it again. String lists pass through CPlayerPrefs and
 * so follow its cipher switch, while bool and float lists go straight to PlayerPrefs. Each format
 * starts with a type byte, which its reader checks before it unpacks the values. A reader that
 * fails at any step logs the reason and returns an empty list rather than the part it had already
 * unpacked, so callers cannot tell an absent value from an unreadable one by the result alone.
 */
#include "progress/ArrayPrefs.h"

#include <cstdint>
#include <cstring>

#include "platform/Base64.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "progress/CPlayerPrefs.h"

namespace qb {

namespace {

// These bytes are part of the stored format: changing one makes the values already saved under it
// read as the wrong type.
constexpr std::uint8_t kFloatType = 0;
constexpr std::uint8_t kBoolType = 2;
constexpr std::uint8_t kStringType = 3;

// Size in bytes and in UTF-16 units of the UTF-8 sequence starting at text[i]. A byte that does not
// start a well-formed sequence counts as one unit, so writing and reading split text the same way.
void NextCodePoint(std::string_view text, std::size_t i, std::size_t& bytes, std::size_t& units) {
    // The top bits of the first byte give the length: 0xD8 >> 5 is 6, so two bytes follow the
    // two-byte form. A continuation byte such as 0x80 matches no pattern and gives 0.
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Also catches a sequence cut off by the end of the text, so the loop below cannot read past
    // it.
    if (len == 0 || i + len > text.size()) {
        bytes = 1;
        units = 1;
        return;
    }
    for (std::size_t k = 1; k < len; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
            bytes = 1;
            units = 1;
            return;
        }
    }
    bytes = len;
    // Code points that take four UTF-8 bytes lie above U+FFFF and need a surrogate pair in UTF-16;
    // shorter sequences fit one unit.
    units = len == 4 ? 2 : 1;
}

void Corrupt(std::string_view key) { Log::Error("Corrupt preference file for " + std::string(key)); }

// Everything is checked while the header and body are built, and the write comes last, so a
// refused list leaves the stored value as it was.
bool StoreStrings(std::string_view key, std::span<const std::string* const> entries) {
    if (entries.empty()) {
        Log::Error("The string array cannot have 0 entries when setting " + std::string(key));
        return false;
    }
    std::vector<std::uint8_t> header;
    header.reserve(entries.size() + 1);
    header.push_back(kStringType);
    std::string body;
    for (const std::string* entry : entries) {
        if (!entry) {
            Log::Error("Can't save null entries in the string array when setting " + std::string(key));
            return false;
        }
        const std::size_t units = ArrayPrefs::Utf16Length(*entry);
        // The length must fit one header byte. It counts UTF-16 units, not bytes: 200 two-byte
        // Arabic letters fill 400 bytes but pass as 200 units.
        if (units >= 256) {
            Log::Error("Strings cannot be longer than 255 characters when setting " + std::string(key));
            return false;
        }
        header.push_back(static_cast<std::uint8_t>(units));
        body += *entry;
    }
    // Base64 never contains '|', so the first bar ends the header even when entries hold bars
    // themselves. The list "ab", "c" has header bytes 3, 2, 1 and is written as "AwIB|abc".
    return CPlayerPrefs::SetString(key, Base64::Encode(header) + "|" + body);
}

}  // namespace

std::size_t ArrayPrefs::Utf16Length(std::string_view text) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t bytes, units;
        // At least one byte is consumed on each pass, malformed input included, so the loop ends.
        NextCodePoint(text, i, bytes, units);
        i += bytes;
        total += units;
    }
    return total;
}

bool ArrayPrefs::SetStringArray(std::string_view key, const std::vector<std::string>& entries) {
    std::vector<const std::string*> ptrs;
    ptrs.reserve(entries.size());
    // The pointers borrow from the caller's list and are used only during the call below.
    for (const auto& e : entries) ptrs.push_back(&e);
    return StoreStrings(key, ptrs);
}

bool ArrayPrefs::SetStringArray(std::string_view key, std::span<const std::optional<std::string>> entries) {
    std::vector<const std::string*> ptrs;
    ptrs.reserve(entries.size());
    // A missing entry becomes a null pointer, which StoreStrings refuses along with the whole
    // list.
    for (const auto& e : entries) ptrs.push_back(e ? &*e : nullptr);
    return StoreStrings(key, ptrs);
}

std::vector<std::string> ArrayPrefs::GetStringArray(std::string_view key) {
    if (!CPlayerPrefs::HasKey(key)) return {};
    const std::string text = CPlayerPrefs::GetString(key);
    const std::size_t bar = text.find('|');
    // Four characters are the shortest padded Base64 block, so a bar before index 4 cannot follow
    // a valid header.
    if (bar == std::string::npos || bar < 4) {
        Corrupt(key);
        return {};
    }
    auto header = Base64::Decode(std::string_view(text).substr(0, bar));
    if (!header || header->empty()) {
        Corrupt(key);
        return {};
    }
    if ((*header)[0] != kStringType) {
        Log::Error(std::string(key) + " is not a string array");
        return {};
    }
    std::vector<std::string> out;
    // The empty check above keeps this subtraction from wrapping around.
    out.reserve(header->size() - 1);
    std::size_t pos = bar + 1;
    for (std::size_t e = 1; e < header->size(); ++e) {
        const std::size_t want = (*header)[e];
        std::size_t units = 0;
        const std::size_t start = pos;
        // Walks whole code points until the entry's length is used up. For "AwIB|abc" the first
        // entry takes "ab" and the second "c"; a length of 0 skips the loop and yields an empty
        // string.
        while (units < want) {
            if (pos >= text.size()) {
                Corrupt(key);
                return {};
            }
            std::size_t bytes, u;
            NextCodePoint(text, pos, bytes, u);
            pos += bytes;
            units += u;
        }
        // A length of 1 in front of a four-byte character, for example, leaves units at 2.
        if (units != want) {  // the length ends inside a surrogate pair
            Corrupt(key);
            return {};
        }
        out.emplace_back(text, start, pos - start);
    }
    return out;
}

std::string ArrayPrefs::EncodeBoolArray(const std::vector<bool>& values) {
    const std::size_t n = values.size();
    // One type byte, four count bytes, then the bits rounded up to whole bytes: 10 values need 2
    // bytes, 7 in all. The zero fill means only true values have to be written.
    std::vector<std::uint8_t> bytes(5 + (n + 7) / 8, 0);
    bytes[0] = kBoolType;
    const auto count = static_cast<std::uint32_t>(n);
    // Shifting fixes the byte order as little-endian whatever the machine's own order is.
    for (int i = 0; i < 4; ++i) bytes[1 + i] = static_cast<std::uint8_t>((count >> (8 * i)) & 0xFF);
    // Value 9 lands in byte 5 + 9 / 8 = 6, at bit 9 % 8 = 1.
    for (std::size_t i = 0; i < n; ++i)
        if (values[i]) bytes[5 + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
    return Base64::Encode(bytes);
}

bool ArrayPrefs::SetBoolArray(std::string_view key, const std::vector<bool>& values) {
    return PlayerPrefs::SetString(key, EncodeBoolArray(values));
}

std::vector<bool> ArrayPrefs::GetBoolArray(std::string_view key) {
    if (!PlayerPrefs::HasKey(key)) return {};
    auto bytes = Base64::Decode(PlayerPrefs::GetString(key));
    // Five bytes are the type and the count, which is a complete encoding of an empty list.
    if (!bytes || bytes->size() < 5) {
        Corrupt(key);
        return {};
    }
    if ((*bytes)[0] != kBoolType) {
        Log::Error(std::string(key) + " is not a boolean array");
        return {};
    }
    std::uint32_t raw = 0;
    for (int i = 0; i < 4; ++i) raw |= static_cast<std::uint32_t>((*bytes)[1 + i]) << (8 * i);
    // Read as signed, so a stored count of 2^31 or more turns negative and is rejected below.
    const auto count = static_cast<std::int32_t>(raw);
    // A count the packed bytes cannot hold is as corrupt as a short header.
    if (count < 0 || (static_cast<std::size_t>(count) + 7) / 8 > bytes->size() - 5) {
        Corrupt(key);
        return {};
    }
    // The count has been checked against the bytes present, so neither this allocation nor the
    // reads below can exceed what was stored.
    std::vector<bool> out(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = ((*bytes)[5 + i / 8] >> (i % 8)) & 1;
    return out;
}

std::string ArrayPrefs::EncodeFloatArray(std::span<const float> values) {
    // Two values take 1 + 4 * 2 = 9 bytes, the second starting at byte 5.
    std::vector<std::uint8_t> bytes(1 + 4 * values.size());
    bytes[0] = kFloatType;
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint32_t bits;
        // Copies the bit pattern rather than converting the number, so negative zero and
        // infinities survive the round trip.
        std::memcpy(&bits, &values[i], 4);
        for (int b = 0; b < 4; ++b) bytes[1 + 4 * i + b] = static_cast<std::uint8_t>((bits >> (8 * b)) & 0xFF);
    }
    return Base64::Encode(bytes);
}

bool ArrayPrefs::SetFloatArray(std::string_view key, std::span<const float> values) {
    return PlayerPrefs::SetString(key, EncodeFloatArray(values));
}

std::vector<float> ArrayPrefs::GetFloatArray(std::string_view key) {
    if (!PlayerPrefs::HasKey(key)) return {};
    auto bytes = Base64::Decode(PlayerPrefs::GetString(key));
    // The empty test must come first, because size() - 1 would wrap on an empty buffer. A lone
    // type byte passes and gives an empty list. Shape is tested before type, so five packed bools,
    // 6 bytes, are logged as corrupt rather than as not a float array.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) {
        Corrupt(key);
        return {};
    }
    if ((*bytes)[0] != kFloatType) {
        Log::Error(std::string(key) + " is not a " + "Float" + " array");
        return {};
    }
    std::vector<float> out((bytes->size() - 1) / 4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::uint32_t bits = 0;
        // Rebuilds the bits in the same low-byte-first order that EncodeFloatArray writes.
        for (int b = 0; b < 4; ++b) bits |= static_cast<std::uint32_t>((*bytes)[1 + 4 * i + b]) << (8 * b);
        std::memcpy(&out[i], &bits, 4);
    }
    return out;
}

}  // namespace qb
