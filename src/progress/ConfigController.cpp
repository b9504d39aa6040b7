/*
 * Registers the awake component as the shared instance and lays any stored override over its scene
 * record.
 */
#include "progress/ConfigController.h"

#include "progress/CPlayerPrefs.h"

namespace qb {

const GameConfig& ConfigController::Config() {
    static const GameConfig fallback;
    auto* c = instance.get();
    return c ? c->config : fallback;
}

void ConfigController::Awake() {
    instance = this;
    GetConfig();
}

void ConfigController::OnDestroy() {
    // A newer instance may have taken the slot, and destroying the older one must not clear it.
    if (instance.get() == this) instance.reset();
}

void ConfigController::GetConfig() {
    if (!CPlayerPrefs::HasKey(KeyPref)) return;
    CPlayerPrefs::_useRijndael = false;
    const std::string text = CPlayerPrefs::GetString(KeyPref);
    CPlayerPrefs::_useRijndael = true;
    // Text that does not parse leaves the current record untouched.
    if (auto parsed = GameConfig::FromJson(text)) config = std::move(*parsed);
}

void ConfigController::ApplyConfig(std::string_view text) {
    CPlayerPrefs::_useRijndael = false;
    CPlayerPrefs::SetString(KeyPref, text);
    CPlayerPrefs::_useRijndael = true;
    CPlayerPrefs::Save();
    GetConfig();
}

}  // namespace qb
