#pragma once
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qbs {

// A fresh secret token: 32 random bytes as 64 lower-case hex digits.
std::string NewToken();
// A short code a player shares to invite friends (8 characters without look-alikes).
std::string NewReferralCode();
// SHA-256 of the text, hex. Tokens are stored only in this form.
std::string Sha256Hex(std::string_view text);
// Comparison whose time does not depend on where the texts differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

// Token buckets per key (player id or address): `burst` requests at once, refilled at `perSecond`.
// Forgets idle keys so memory stays bounded.
class RateLimiter {
public:
    RateLimiter(double perSecond, double burst) : rate_(perSecond), burst_(burst) {}
    bool Allow(const std::string& key, double nowSeconds);

private:
    struct Bucket {
        double tokens;
        double last;
    };
    double rate_, burst_;
    std::mutex mu_;
    std::unordered_map<std::string, Bucket> buckets_;
    double lastSweep_ = 0;
};

}  // namespace qbs
