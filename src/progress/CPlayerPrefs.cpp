/*
 * Stores typed values by reducing them to a few primitives: bools go through the int accessors,
 * longs and floats through the string ones. Ints and strings then take their plain or enciphered
 * form according to _useRijndael at the moment of the call. Reading consults the same switch and
 * nothing stored alongside the value, so a key has to be read with the switch as it was when
 * written. Doubles bypass the switch altogether.
 */
#include "progress/CPlayerPrefs.h"

#include <charconv>
#include <memory>
#include <optional>

#include "platform/Md5.h"
#include "platform/PreferenceDatabase.h"
#include "platform/ProtectedPrefs.h"
#include "platform/Settings.h"
#include "platform/StringCipher.h"

namespace qb {

namespace {

// Accepts text only when all of it is one number in range. "12a" stops at the 'a' and gives
// nothing, as do leading spaces or a plus sign, which from_chars does not skip. The result does
// not depend on the locale.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || text.empty()) return std::nullopt;
    return value;
}

template <class T>
std::string ToText(T value) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars adds no terminating null, so the string is built from the end pointer.
    return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

// The facade's stored text of `key`, deciphered when the switch is on; nothing when absent or
// undecipherable.
std::optional<std::string> ReadText(std::string_view key) {
    const std::string* stored = ProtectedPrefs::FindString(key);
    if (!stored) return std::nullopt;
    // The result is a copy, so it stays valid when the key is written afterwards.
    if (!CPlayerPrefs::_useRijndael) return *stored;
    return CPlayerPrefs::Cipher().Decrypt(*stored, CPlayerPrefs::Password(key));
}

}  // namespace

int CPlayerPrefs::Salt() {
    // Read once and kept for the whole run. A different salt changes every password, so values
    // enciphered under the old one no longer decipher.
    static const int salt = Settings::Shared().GetInt("prefs", "salt", 73541);
    return salt;
}

const StringCipher& CPlayerPrefs::Cipher() {
    // Built on first use and shared from then on, so later changes to the settings have no effect
    // on it.
    static const StringCipher cipher = StringCipher::FromSettings(Settings::Shared());
    return cipher;
}

// With key "ab" and salt 12 the digest is taken of "ab12". Since the key is part of the text,
// enciphered text moved to another key meets a different password there.
std::string CPlayerPrefs::Password(std::string_view key) {
    std::string text(key);
    text += std::to_string(Salt());
    return Md5::HexDigest(text);
}

bool CPlayerPrefs::HasKey(std::string_view key) { return ProtectedPrefs::HasKey(key); }
void CPlayerPrefs::DeleteKey(std::string_view key) { ProtectedPrefs::DeleteKey(key); }
void CPlayerPrefs::DeleteAll() { PreferenceDatabase::Shared().DeleteAll(); }
void CPlayerPrefs::Save() { PreferenceDatabase::Shared().Commit(); }

void CPlayerPrefs::SetInt(std::string_view key, int value) {
    if (!_useRijndael) {
        ProtectedPrefs::SetInt(key, value);
        return;
    }
    const std::string text = ToText(value);
    // The same value again keeps the sealed text as it is: nothing to write.
    if (auto current = ReadText(key); current && *current == text) return;
    // Reached when the value is new, different or undecipherable, so writing also replaces text
    // that can no longer be read.
    ProtectedPrefs::SetString(key, Cipher().Encrypt(text, Password(key)));
}

int CPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    if (!HasKey(key)) return defaultValue;
    if (!_useRijndael) return ProtectedPrefs::GetInt(key, defaultValue);
    auto text = ReadText(key);
    if (!text) return defaultValue;
    // The text must be a whole int: "3.5" left by SetFloat under the same key gives the default,
    // not 3.
    return ParseNumber<int>(*text).value_or(defaultValue);
}

void CPlayerPrefs::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

bool CPlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    if (!HasKey(key)) return defaultValue;
    if (!_useRijndael) {
        // Looks at the stored variant itself, so a value of another type gives the default while
        // an int other than 1 gives false.
        const auto* v = PreferenceDatabase::Shared().Find(PreferenceDatabase::Store::Protected, key);
        const auto* i = v ? std::get_if<std::int32_t>(v) : nullptr;
        return i ? *i == 1 : defaultValue;
    }
    // Any readable number but 1 is false; a value that cannot be read gives the default.
    auto text = ReadText(key);
    auto number = text ? ParseNumber<int>(*text) : std::nullopt;
    return number ? *number == 1 : defaultValue;
}

// Kept as decimal text in either switch position, as the integer store holds only 32 bits.
void CPlayerPrefs::SetLong(std::string_view key, std::int64_t value) { SetString(key, ToText(value)); }

std::int64_t CPlayerPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
    // The default travels as text too, so an absent key parses back to the default, and
    // unparseable text falls to value_or.
    return ParseNumber<std::int64_t>(GetString(key, ToText(defaultValue))).value_or(defaultValue);
}

void CPlayerPrefs::SetFloat(std::string_view key, float value) { SetString(key, FloatText(value)); }

float CPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return ParseNumber<float>(GetString(key, FloatText(defaultValue))).value_or(defaultValue);
}

bool CPlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (!_useRijndael) return ProtectedPrefs::SetString(key, value);
    // An unchanged value counts as success without touching the store.
    if (auto current = ReadText(key); current && *current == value) return true;
    return ProtectedPrefs::SetString(key, Cipher().Encrypt(value, Password(key)));
}

std::string CPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    if (!HasKey(key)) return std::string(defaultValue);
    auto text = ReadText(key);
    // The key exists here, so a missing text means it could not be read back as a string.
    return text ? std::move(*text) : std::string(defaultValue);
}

// Goes to the protected store directly, so GetDouble reads it the same way whatever the switch
// says.
void CPlayerPrefs::SetDouble(std::string_view key, double value) { ProtectedPrefs::SetString(key, DoubleText(value)); }

double CPlayerPrefs::GetDouble(std::string_view key, double defaultValue) {
    const std::string* stored = ProtectedPrefs::FindString(key);
    if (!stored) return defaultValue;
    // Empty stored text counts as zero, unlike an absent key or unparseable text, which give the
    // default.
    if (stored->empty()) return 0.0;
    return ParseNumber<double>(*stored).value_or(defaultValue);
}

std::string CPlayerPrefs::FloatText(float value) { return ToText(value); }
std::string CPlayerPrefs::DoubleText(double value) { return ToText(value); }

}  // namespace qb
