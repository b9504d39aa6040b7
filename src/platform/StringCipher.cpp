/*
 * Seals and opens byte strings with AES-256-GCM under a key derived from a password and the
 * cipher's fixed salt. Seal and Open work on raw bytes, and Encrypt and Decrypt wrap them in
 * Base64. Both directions get their key from KeyFor, which caches one future per password, so the
 * slow derivation is normally paid once. Prewarm and Warm fill that cache ahead of use. The mutex
 * covers the key cache, while each seal or open has its own OpenSSL context.
 */
#include "platform/StringCipher.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/Base64.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace qb {

namespace {

const EVP_CIPHER* Aes256Gcm() {
    // Fetched once: implicit fetching on every init is measurably slower in OpenSSL 3.
    static EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr);
    return cipher;
}

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

// A count below 1 is raised to 1, since PBKDF2 needs at least one round.
StringCipher::StringCipher(std::vector<std::uint8_t> fixedSalt, int iterations)
    : fixedSalt_(std::move(fixedSalt)), iterations_(iterations > 0 ? iterations : 1) {}

// A mutex cannot be moved, so the new cipher gets its own and locks the other's just to take its
// keys. Cached keys stay valid because the salt and the iteration count come along.
StringCipher::StringCipher(StringCipher&& other) noexcept
    : fixedSalt_(std::move(other.fixedSalt_)), iterations_(other.iterations_) {
    std::lock_guard lock(other.mutex_);
    keys_ = std::move(other.keys_);
}

StringCipher StringCipher::FromSettings(const Settings& settings) {
    const std::string saltText = settings.GetString("prefs", "cipherSalt", "");
    auto salt = Base64::Decode(saltText);
    if (!salt || salt->empty()) {
        Log::Error("Settings: prefs.cipherSalt is missing or not Base64; using a built-in salt");
        // Values sealed under another salt do not open with this one, because the salt is part of
        // the key derivation.
        salt = std::vector<std::uint8_t>{'q', 'b', '-', 's', 'a', 'l', 't', '!'};
    }
    const int iterations = settings.GetInt("prefs", "cipherIterations", 1000);
    // A configured count of 0 becomes 1, and one above the maximum becomes the maximum.
    return StringCipher(std::move(*salt), std::clamp(iterations, 1, Settings::kMaxCipherIterations));
}

StringCipher::Key StringCipher::Derive(std::string_view password, const std::vector<std::uint8_t>& salt,
                                       int iterations) {
    Key key{};
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                      iterations, EVP_sha256(), static_cast<int>(key.size()), key.data());
    return key;
}

// The first caller for a password leaves a future in the map and derives the key with the lock
// released. Others asking meanwhile find that future and wait for it, so the key is not derived
// twice and other passwords are not held up.
StringCipher::Key StringCipher::KeyFor(std::string_view password) const {
    std::unique_lock lock(mutex_);
    auto it = keys_.find(std::string(password));
    if (it != keys_.end()) {
        // Copied while the lock is held, so the wait below does not depend on the map entry.
        std::shared_future<Key> known = it->second;
        lock.unlock();
        return known.get();
    }
    std::promise<Key> promise;
    keys_.emplace(std::string(password), promise.get_future().share());
    lock.unlock();
    const Key key = Derive(password, fixedSalt_, iterations_);
    promise.set_value(key);
    return key;
}

// Runs a throwaway derivation of one round and fetches the cipher, so OpenSSL does its first-use
// setup here and not in the first real seal.
void StringCipher::WarmLibrary() {
    const std::vector<std::uint8_t> salt{0};
    Derive("", salt, 1);
    Aes256Gcm();
}

void StringCipher::Warm(std::string_view password) const {
    KeyFor(password);
    Aes256Gcm();
}

void StringCipher::Prewarm(const std::vector<std::string>& passwords) const {
    std::lock_guard lock(mutex_);
    for (const std::string& password : passwords) {
        // Counts a derivation still in progress as present, so a repeated password starts no
        // second thread.
        if (keys_.count(password)) continue;
        try {
            // The thread works on copies: the cipher may be moved while it runs.
            keys_.emplace(password, std::async(std::launch::async, [password, salt = fixedSalt_, n = iterations_] {
                                        return Derive(password, salt, n);
                                    }).share());
        } catch (const std::system_error&) {
            return;  // no thread to be had: the first use derives the key itself
        }
    }
}

std::size_t StringCipher::CachedKeyCount() const {
    std::lock_guard lock(mutex_);
    return keys_.size();
}

// The result is laid out as version byte, nonce, encrypted text and tag. GCM does not pad, so a
// text of 5 bytes takes 5 bytes in the body. Open relies on the same layout and needs the same
// password and context.
std::vector<std::uint8_t> StringCipher::Seal(std::string_view plain, std::string_view password,
                                             std::string_view context) const {
    const Key key = KeyFor(password);
    std::vector<std::uint8_t> out(1 + kNonceSize + plain.size() + kTagSize);
    out[0] = kVersion;
    unsigned char* nonce = out.data() + 1;
    unsigned char* body = nonce + kNonceSize;
    // GCM must not see the same nonce twice under one key, so each seal draws a new one and gives
    // up if the random source fails.
    if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1) return {};

    CtxPtr ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    bool ok = ctx && EVP_EncryptInit_ex2(ctx.get(), Aes256Gcm(), key.data(), nonce, nullptr) == 1;
    // A null output buffer marks the input as associated data: the tag covers the context, but the
    // context is not stored in the result.
    if (ok && !context.empty())
        ok = EVP_EncryptUpdate(ctx.get(), nullptr, &len, Bytes(context), static_cast<int>(context.size())) == 1;
    if (ok && !plain.empty())
        ok = EVP_EncryptUpdate(ctx.get(), body, &len, Bytes(plain), static_cast<int>(plain.size())) == 1;
    // Writes no bytes in GCM but completes the tag, so it must come before the tag is read.
    if (ok) ok = EVP_EncryptFinal_ex(ctx.get(), body + plain.size(), &len) == 1;
    if (ok)
        ok = EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), body + plain.size()) == 1;
    // An empty vector means failure. It cannot be mistaken for a sealed empty text, which still
    // has its version byte, nonce and tag.
    if (!ok) return {};
    return out;
}

std::optional<std::string> StringCipher::Open(std::span<const std::uint8_t> sealed, std::string_view password,
                                              std::string_view context) const {
    // The length check also keeps the subtraction for bodySize from wrapping below zero. A block
    // of exactly the minimum size holds an empty text.
    if (sealed.size() < 1 + kNonceSize + kTagSize || sealed[0] != kVersion) return std::nullopt;
    const Key key = KeyFor(password);
    const unsigned char* nonce = sealed.data() + 1;
    const unsigned char* body = nonce + kNonceSize;
    const std::size_t bodySize = sealed.size() - 1 - kNonceSize - kTagSize;
    std::string plain(bodySize, '\0');

    CtxPtr ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    bool ok = ctx && EVP_DecryptInit_ex2(ctx.get(), Aes256Gcm(), key.data(), nonce, nullptr) == 1;
    if (ok && !context.empty())
        ok = EVP_DecryptUpdate(ctx.get(), nullptr, &len, Bytes(context), static_cast<int>(context.size())) == 1;
    if (ok && bodySize)
        ok = EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, body,
                               static_cast<int>(bodySize)) == 1;
    // The expected tag has to be set before the final call, which compares it. The cast is needed
    // because the control function takes a non-const pointer.
    if (ok)
        ok = EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize),
                                 const_cast<unsigned char*>(body + bodySize)) == 1;
    unsigned char tail[16];
    // This call fails when the key, context, nonce, body or tag does not match. The text decrypted
    // so far is unverified until then, so it is returned only after this succeeds.
    if (ok) ok = EVP_DecryptFinal_ex(ctx.get(), tail, &len) == 1;
    if (!ok) return std::nullopt;
    return plain;
}

std::string StringCipher::Encrypt(std::string_view plain, std::string_view password, std::string_view context) const {
    return Base64::Encode(Seal(plain, password, context));
}

std::optional<std::string> StringCipher::Decrypt(std::string_view text, std::string_view password,
                                                 std::string_view context) const {
    auto bytes = Base64::Decode(text);
    // Text that is not Base64 gives the same empty result as a block that does not open, so
    // callers cannot tell the two apart.
    if (!bytes) return std::nullopt;
    return Open(*bytes, password, context);
}

}  // namespace qb
