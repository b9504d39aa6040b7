/*
 * Gives typed access to the plain half of the shared PreferenceDatabase. Reads come from its
 * in-memory values, and writes change those at once but wait for Save to reach the disk.
 */
#include "platform/PlayerPrefs.h"

#include "platform/PreferenceDatabase.h"

namespace qb {

namespace {
constexpr auto kStore = PreferenceDatabase::Store::Plain;
PreferenceDatabase& Db() { return PreferenceDatabase::Shared(); }

// Null covers both an absent key and a value of another type, so the getters need one test. The
// pointer leads into the database's own values, so the getters copy from it before returning.
template <class T>
const T* Typed(std::string_view key) {
    const auto* v = Db().Find(kStore, key);
    return v ? std::get_if<T>(v) : nullptr;
}
}  // namespace

// The cast selects the variant alternative that GetInt later asks for.
void PlayerPrefs::SetInt(std::string_view key, int value) { Db().Set(kStore, key, static_cast<std::int32_t>(value)); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const auto* v = Typed<std::int32_t>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) { Db().Set(kStore, key, value); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const auto* v = Typed<float>(key);
    return v ? *v : defaultValue;
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    return Db().Set(kStore, key, std::string(value));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* v = Typed<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Db().Has(kStore, key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Db().Delete(kStore, key); }
void PlayerPrefs::DeleteAll() { Db().DeleteAll(); }
bool PlayerPrefs::Save() { return Db().Commit(); }

}  // namespace qb
