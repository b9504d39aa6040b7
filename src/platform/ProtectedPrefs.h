#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qb {

// The protected preference store: the same operations as the plain store plus bool and long
// values, each kept sealed on disk. Its keys are separate from the plain store's. Reads of an
// absent key, or of a key holding another type, give the default.
class ProtectedPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetLong(std::string_view key, std::int64_t value);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0);
    // The stored string, or nothing when the key is absent or holds another type.
    static const std::string* FindString(std::string_view key);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static bool Save();
};

}  // namespace qb
