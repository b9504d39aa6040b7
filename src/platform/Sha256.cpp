/*
 * Hashes a byte string with one OpenSSL call and spells the digest out as text.
 */
#include "platform/Sha256.h"

#include <openssl/evp.h>

#include <array>
#include <cstdint>

namespace qb {

std::string Sha256::HexDigest(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::array<std::uint8_t, 32> digest{};
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &len, EVP_sha256(), nullptr);
    std::string out(64, '0');
    for (std::size_t i = 0; i < digest.size(); ++i) {
        // The high half of each byte comes first: 0x3a becomes '3', then 'a'.
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 0xF];
    }
    return out;
}

}  // namespace qb
