#pragma once

#include <array>
#include <cstdint>
#include <future>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qb {

class Settings;

// Password-based authenticated cipher (AES-256-GCM). The key of a password is derived with
// PBKDF2-HMAC-SHA256 over the cipher's fixed salt bytes and kept for the life of the cipher, so
// only the first use of a password pays for the derivation (Prewarm can start it early on threads
// of its own). Every encryption draws a fresh nonce.
// Sealed form: version byte, 12-byte nonce, cipher text, 16-byte tag; Encrypt returns it as Base64.
class StringCipher {
public:
    StringCipher(std::vector<std::uint8_t> fixedSalt, int iterations);
    StringCipher(StringCipher&& other) noexcept;

    // From the "prefs" section: "cipherSalt" (Base64 bytes) and "cipherIterations".
    static StringCipher FromSettings(const Settings& settings);

    // Printable cipher text of `plain` under `password`. `context` is authenticated but not stored:
    // the same context must be given to decrypt.
    std::string Encrypt(std::string_view plain, std::string_view password, std::string_view context = {}) const;
    // Nothing when the text is not Base64, too short, or fails authentication (wrong password,
    // wrong context, altered bytes).
    std::optional<std::string> Decrypt(std::string_view text, std::string_view password,
                                       std::string_view context = {}) const;

    std::vector<std::uint8_t> Seal(std::string_view plain, std::string_view password,
                                   std::string_view context = {}) const;
    std::optional<std::string> Open(std::span<const std::uint8_t> sealed, std::string_view password,
                                    std::string_view context = {}) const;

    // Starts deriving the keys of `passwords` that are not known yet, each on a thread of its own,
    // and returns at once. A use of one of them later waits for its thread instead of deriving it
    // again; the keys are those the first use would have derived.
    void Prewarm(const std::vector<std::string>& passwords) const;
    // Derives the key of `password` now, on the calling thread, unless it is known or on its way,
    // and looks up the cipher of the sealed form (both are slow the first time).
    void Warm(std::string_view password) const;

    // Readies the cipher library for this process: its first key derivation and its first cipher
    // lookup are several times slower than any later one. Safe on any thread.
    static void WarmLibrary();

    std::size_t CachedKeyCount() const;

    static constexpr std::size_t kNonceSize = 12;
    static constexpr std::size_t kTagSize = 16;
    static constexpr std::uint8_t kVersion = 1;

private:
    using Key = std::array<std::uint8_t, 32>;
    Key KeyFor(std::string_view password) const;
    static Key Derive(std::string_view password, const std::vector<std::uint8_t>& salt, int iterations);

    std::vector<std::uint8_t> fixedSalt_;
    int iterations_;
    mutable std::mutex mutex_;
    // A key being derived (on its first use or by Prewarm) is here already; the derivation runs
    // outside the lock, so other passwords need not wait for it.
    mutable std::unordered_map<std::string, std::shared_future<Key>> keys_;
};

}  // namespace qb
