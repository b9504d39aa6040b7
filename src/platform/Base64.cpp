/*
 * Converts between bytes and padded Base64 text with OpenSSL's block functions. Decoding checks
 * the alphabet, length and padding itself before calling OpenSSL, and reports bad text as nullopt,
 * while empty text is valid and gives no bytes.
 */
#include "platform/Base64.h"

#include <openssl/evp.h>

namespace qb {

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {};
    // The extra byte is for the terminating NUL that EVP_EncodeBlock writes: 5 bytes need 8
    // characters, so 9 are reserved and the resize drops the last.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string Base64::Encode(std::string_view bytes) {
    return Encode(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    if (text.empty()) return std::vector<std::uint8_t>{};
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool alpha =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (alpha) {
            if (padding) return std::nullopt;  // data after padding
            continue;
        }
        if (c != '=' || i + 2 < text.size()) return std::nullopt;  // "=" only in the last two places
        ++padding;
    }
    std::vector<std::uint8_t> out(text.size() / 4 * 3);
    int n =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0 || static_cast<std::size_t>(n) < padding) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "TWE=" yields 3, and taking off 1 leaves the 2
    // bytes of "Ma".
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

}  // namespace qb
