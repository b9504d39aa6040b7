/*
 * Forwards typed reads and writes to the protected half of the process-wide preference database.
 * Setters turn their argument into one alternative of the database's variant; getters look the key
 * up and accept it only when it holds exactly the requested type. The database is fetched anew on
 * each call, so one put in place by OpenShared or CloseShared is used from the next call on.
 */
#include "platform/ProtectedPrefs.h"

#include "platform/PreferenceDatabase.h"

namespace qb {

namespace {
constexpr auto kStore = PreferenceDatabase::Store::Protected;
PreferenceDatabase& Db() { return PreferenceDatabase::Shared(); }

template <class T>
const T* Typed(std::string_view key) {
    const auto* v = Db().Find(kStore, key);
    // get_if matches the exact alternative and converts nothing, so a key written by SetInt gives
    // GetLong its default.
    return v ? std::get_if<T>(v) : nullptr;
}

template <class T>
T Get(std::string_view key, T defaultValue) {
    const auto* v = Typed<T>(key);
    return v ? *v : defaultValue;
}
}  // namespace

void ProtectedPrefs::SetInt(std::string_view key, int value) {
    Db().Set(kStore, key, static_cast<std::int32_t>(value));
}
int ProtectedPrefs::GetInt(std::string_view key, int defaultValue) { return Get<std::int32_t>(key, defaultValue); }
void ProtectedPrefs::SetFloat(std::string_view key, float value) { Db().Set(kStore, key, value); }
float ProtectedPrefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
bool ProtectedPrefs::SetString(std::string_view key, std::string_view value) {
    // The copy selects the string alternative, since a string_view is not one of them.
    return Db().Set(kStore, key, std::string(value));
}
std::string ProtectedPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* v = Typed<std::string>(key);
    return v ? *v : std::string(defaultValue);
}
void ProtectedPrefs::SetBool(std::string_view key, bool value) { Db().Set(kStore, key, value); }
bool ProtectedPrefs::GetBool(std::string_view key, bool defaultValue) { return Get<bool>(key, defaultValue); }
void ProtectedPrefs::SetLong(std::string_view key, std::int64_t value) { Db().Set(kStore, key, value); }
std::int64_t ProtectedPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
    return Get<std::int64_t>(key, defaultValue);
}
const std::string* ProtectedPrefs::FindString(std::string_view key) { return Typed<std::string>(key); }
bool ProtectedPrefs::HasKey(std::string_view key) { return Db().Has(kStore, key); }
void ProtectedPrefs::DeleteKey(std::string_view key) { Db().Delete(kStore, key); }
// Commits the whole shared database, so pending changes of the plain store are written along.
bool ProtectedPrefs::Save() { return Db().Commit(); }

}  // namespace qb
