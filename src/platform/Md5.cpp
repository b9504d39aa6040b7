/*
 * Computes MD5 through OpenSSL's one-shot digest call and spells the result in hexadecimal.
 */
#include "platform/Md5.h"

#include <openssl/evp.h>

namespace qb {

std::array<std::uint8_t, 16> Md5::Digest(std::string_view bytes) {
    std::array<std::uint8_t, 16> out{};
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), out.data(), &len, EVP_md5(), nullptr);
    return out;
}

std::string Md5::HexDigest(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    const auto digest = Digest(bytes);
    std::string out(32, '0');
    for (std::size_t i = 0; i < digest.size(); ++i) {
        // The high four bits come first, so byte 0x3A becomes "3a" and the digits read in digest
        // order.
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 0xF];
    }
    return out;
}

}  // namespace qb
