#include "platform/Settings.h"

#include <fstream>
#include <memory>
#include <mutex>

#include "platform/Log.h"

namespace qb {

namespace {
const nlohmann::json& EmptyObject() {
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
    if (!slot) slot = std::make_unique<Settings>(FromFile(std::filesystem::path(QB_SOURCE_ASSETS) / "settings.json"));
    return *slot;
}

void Settings::LoadShared(const std::filesystem::path& assetsDir) { SetShared(FromFile(assetsDir / "settings.json")); }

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
