#pragma once

#include <string>
#include <string_view>

namespace qb {

// The plain preference store: int, float and string values under their own keys, separate from
// the protected store. Reads of an absent key, or of a key holding another type, give the default.
class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // False when the store refused the write (a read-only database).
    static bool SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Removes the values of both stores.
    static void DeleteAll();
    // Writes pending changes of both stores to disk in one transaction.
    static bool Save();
};

}  // namespace qb
