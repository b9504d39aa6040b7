#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qb {

// The build's settings file (assets/settings.json): one JSON object with a section per subsystem.
// A missing or malformed file gives empty sections, so every reader falls back to its own defaults.
class Settings {
public:
    Settings() = default;
    explicit Settings(nlohmann::json root);

    static Settings FromFile(const std::filesystem::path& file);

    // The named section, or an empty object when it is absent or not an object.
    const nlohmann::json& Section(std::string_view name) const;

    // Convenience readers with a fallback for absent or mistyped values.
    int GetInt(std::string_view section, std::string_view key, int fallback) const;
    std::string GetString(std::string_view section, std::string_view key, std::string fallback) const;

    // Process-wide settings. Until LoadShared runs, the settings of the source tree's assets folder.
    static const Settings& Shared();
    // Loads assets/settings.json strictly: false (and the shared settings unchanged) when the file
    // is missing, not a regular file, not a JSON object, or lacks a usable key of the preference
    // stores, with the reason in `error`. The game stops on it rather than sealing the player's
    // progress under other keys.
    static bool LoadShared(const std::filesystem::path& assetsDir, std::string* error = nullptr);
    // The reason these settings cannot seal the stores, or "" when they can.
    std::string StoreKeysProblem() const;
    static constexpr int kMaxCipherIterations = 1000000;
    static void SetShared(Settings settings);

private:
    nlohmann::json root_ = nlohmann::json::object();
};

}  // namespace qb
