/*
 * Creates random tokens and codes, hashes and compares texts, and limits requests per key. Both
 * generators draw bytes from OpenSSL through one helper that throws on failure, so neither returns
 * a value built from unfilled bytes. Only the rate limiter keeps state between calls, and one
 * mutex guards it.
 */
#include "Security.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace qbs {

namespace {
std::string Hex(const unsigned char* p, size_t n) {
    static const char* d = "0123456789abcdef";
    std::string s;
    s.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        s.push_back(d[p[i] >> 4]);
        s.push_back(d[p[i] & 15]);
    }
    return s;
}
void Random(unsigned char* p, int n) {
    if (RAND_bytes(p, n) != 1) throw std::runtime_error("no random bytes");
}
}  // namespace

std::string NewToken() {
    unsigned char b[32];
    Random(b, sizeof b);
    return Hex(b, sizeof b);
}

std::string NewReferralCode() {
    static const char* alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";  // 32 letters, no 0/O or 1/I
    unsigned char b[8];
    Random(b, sizeof b);
    std::string s;
    // 256 is a multiple of 32, so the low five bits pick each letter with equal chance.
    for (unsigned char c : b) s.push_back(alphabet[c & 31]);
    return s;
}

std::string Sha256Hex(std::string_view text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(text.data(), text.size(), md, &len, EVP_sha256(), nullptr);
    return Hex(md, len);
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // Differences gather in `diff` without an early exit, so the loop runs over the full length.
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

bool RateLimiter::Allow(const std::string& key, double now) {
    std::lock_guard lock(mu_);
    if (now - lastSweep_ > 60) {
        for (auto it = buckets_.begin(); it != buckets_.end();)
            it = now - it->second.last > 600 ? buckets_.erase(it) : std::next(it);
        lastSweep_ = now;
    }
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
    Bucket& b = it->second;
    if (!fresh) {
        // A clock that went back refills nothing.
        if (now > b.last) {
            // With a rate of 0.5 and a burst of 5, 1 token grows to 3 after 4 seconds and stops at
            // 5 after 20.
            b.tokens = std::min(burst_, b.tokens + (now - b.last) * rate_);
            b.last = now;
        }
    }
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

}  // namespace qbs
