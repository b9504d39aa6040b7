#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qb {

class StringCipher;

// The game's preference facade over the protected store. With the cipher switch on, every value is
// turned into text and stored enciphered under a per-key password; with it off, ints and strings go
// to the protected store as they are. Values that cannot be deciphered or parsed read as the default.
class CPlayerPrefs {
public:
    // The cipher switch. On at start; the scene controllers set it on, the stored configuration
    // reader turns it off around its own read and write.
    static inline bool _useRijndael = true;

    // Mixed into every per-key password; the build's "prefs.salt" setting.
    static int Salt();
    // MD5 of key + decimal salt, as 32 lower-case hex digits.
    static std::string Password(std::string_view key);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Removes every stored preference of every store.
    static void DeleteAll();
    // Writes pending preference changes to disk.
    static void Save();

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetLong(std::string_view key, std::int64_t value);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // False when the store refused the write.
    static bool SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // Round-trip text straight in the protected store, never enciphered.
    static void SetDouble(std::string_view key, double value);
    static double GetDouble(std::string_view key, double defaultValue = 0.0);

    // Text forms of the facade (shortest text that reads back to the same value).
    static std::string FloatText(float value);
    static std::string DoubleText(double value);

    static const StringCipher& Cipher();
};

}  // namespace qb
