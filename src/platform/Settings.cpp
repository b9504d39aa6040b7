/*
 * Loads the JSON settings and hands out sections and typed values, with a fallback for what is
 * absent or mistyped. FromFile is the lenient path, which logs a problem and returns empty
 * settings; LoadShared is the strict one, which checks size, syntax and the sealing keys before it
 * replaces anything. One process-wide object sits behind a mutex, and Shared fills it on first use
 * if nothing else has. The mutex guards the slot but not later reads through the returned
 * reference, so load before other threads start reading.
 */
#include "platform/Settings.h"

#include <fstream>
#include <memory>
#include <mutex>

#include "platform/Base64.h"
#include "platform/Log.h"

namespace qb {

namespace {
const nlohmann::json& EmptyObject() {
    // Static, so that Section can return a reference to it that outlives the call.
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

std::mutex& SharedMutex() {
    static std::mutex m;
    return m;
}

std::unique_ptr<Settings>& SharedSlot() {
    static std::unique_ptr<Settings> slot;
    return slot;
}
}  // namespace

Settings::Settings(nlohmann::json root) : root_(root.is_object() ? std::move(root) : nlohmann::json::object()) {}

Settings Settings::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Settings file not found: " + file.string());
        return Settings();
    }
    // With exceptions turned off, a syntax error yields a discarded value, which the check below
    // catches.
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("Settings file is not a JSON object: " + file.string());
        return Settings();
    }
    return Settings(std::move(root));
}

const nlohmann::json& Settings::Section(std::string_view name) const {
    auto it = root_.find(name);
    if (it == root_.end() || !it->is_object()) return EmptyObject();
    return *it;
}

int Settings::GetInt(std::string_view section, std::string_view key, int fallback) const {
    const auto& s = Section(section);
    auto it = s.find(key);
    // A number written as 5.0 is a float to the JSON library and gives the fallback.
    if (it == s.end() || !it->is_number_integer()) return fallback;
    return it->get<int>();
}

std::string Settings::GetString(std::string_view section, std::string_view key, std::string fallback) const {
    const auto& s = Section(section);
    auto it = s.find(key);
    if (it == s.end() || !it->is_string()) return fallback;
    return it->get<std::string>();
}

const Settings& Settings::Shared() {
    std::lock_guard lock(SharedMutex());
    auto& slot = SharedSlot();
    // The lock is held through the load, so two first callers cannot both read the file. FromFile
    // must therefore not call Shared itself: the mutex is not recursive.
    if (!slot) slot = std::make_unique<Settings>(FromFile(std::filesystem::path(QB_SOURCE_ASSETS) / "settings.json"));
    return *slot;
}

bool Settings::LoadShared(const std::filesystem::path& assetsDir, std::string* error) {
    const std::filesystem::path file = assetsDir / "settings.json";
    auto fail = [&](const std::string& why) {
        if (error) *error = "The game's settings " + file.string() + " " + why;
        return false;
    };
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return fail("are missing (is --assets-dir right?)");
    if (!std::filesystem::is_regular_file(file, ec)) return fail("are not a file");
    // The limit is 1,048,576 bytes. On an error this overload returns the largest possible value
    // instead of throwing, so a file whose size cannot be read is refused here too.
    if (std::filesystem::file_size(file, ec) > (1u << 20)) return fail("are too large");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be read");
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return fail("are not a JSON object");
    Settings settings(std::move(root));
    if (std::string why = settings.StoreKeysProblem(); !why.empty()) return fail(why);
    SetShared(std::move(settings));
    return true;
}

// The returned text is the end of a sentence that LoadShared begins with the file name, so new
// reasons must be worded to fit.
std::string Settings::StoreKeysProblem() const {
    auto it = root_.find("prefs");
    if (it == root_.end() || !it->is_object()) return "have no \"prefs\" section";
    const auto& prefs = *it;
    for (const char* key : {"cipherSalt", "storePassword", "coinSealKey"}) {
        auto k = prefs.find(key);
        if (k == prefs.end() || !k->is_string() || k->get_ref<const std::string&>().empty())
            return std::string("have no text \"prefs.") + key + "\"";
    }
    auto salt = Base64::Decode(prefs["cipherSalt"].get<std::string>());
    if (!salt || salt->empty()) return "have a \"prefs.cipherSalt\" that is not Base64";
    // The count is read as long long so that a huge number is not narrowed before the range check:
    // 4294967297 cut to 32 bits would pass as 1.
    auto n = prefs.find("cipherIterations");
    if (n == prefs.end() || !n->is_number_integer() || n->get<long long>() < 1 ||
        n->get<long long>() > kMaxCipherIterations)
        return "need a whole \"prefs.cipherIterations\" from 1 to " + std::to_string(kMaxCipherIterations);
    return {};
}

void Settings::SetShared(Settings settings) {
    std::lock_guard lock(SharedMutex());
    // Readers hold references into the shared object, so it is updated in place, never replaced.
    auto& slot = SharedSlot();
    if (slot)
        *slot = std::move(settings);
    else
        slot = std::make_unique<Settings>(std::move(settings));
}

}  // namespace qb
