/*
 * Derives a balance's seal from the balance and a settings key alone, and checks a seal by
 * computing it afresh. The key is read once per run; changing it makes seals issued earlier stop
 * matching.
 */
#include "progress/CoinSeal.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "platform/Settings.h"

namespace qb {

namespace {
const std::string& Key() {
    static const std::string key = Settings::Shared().GetString("prefs", "coinSealKey", "quillet-coin-seal");
    return key;
}
}  // namespace

std::string CoinSeal::For(int coins) {
    const std::string message = "coins:" + std::to_string(coins);
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), Key().data(), static_cast<int>(Key().size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &len);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(2 * len, '0');
    for (unsigned int i = 0; i < len; ++i) {
        // High half first: byte 0xA7 becomes "a7".
        out[2 * i] = kHex[mac[i] >> 4];
        out[2 * i + 1] = kHex[mac[i] & 0xF];
    }
    return out;
}

bool CoinSeal::Matches(int coins, std::string_view seal) {
    const std::string expected = For(coins);
    // Lengths are compared first because CRYPTO_memcmp reads exactly the given number of bytes
    // from both sides.
    return seal.size() == expected.size() && CRYPTO_memcmp(seal.data(), expected.data(), seal.size()) == 0;
}

}  // namespace qb
