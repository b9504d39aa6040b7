/*
 * Gathers the state of the registered components into one JSON record and stores it as text
 * through CurrencyHandler. Save starts from the stored record and replaces the members of the
 * registered components; LoadSave reads from that same store, not from live objects. The list
 * holds plain pointers, so a component must unregister before it is destroyed.
 */
#include "wordstack/SaveManager.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/ProtectedPrefs.h"
#include "progress/CurrencyHandler.h"

namespace qb::wordstack {

void SaveManager::Awake() {
    if (!instance) instance = this;
}

void SaveManager::OnDestroy() {
    // Writes what is still registered at this moment; components that unregistered earlier keep
    // their last stored member.
    Save();
    if (instance.get() == this) instance = nullptr;
}

void SaveManager::Register(ISaveable* s) {
    // Registering twice has no effect, so one Unregister is enough.
    if (std::find(saveables_.begin(), saveables_.end(), s) == saveables_.end()) saveables_.push_back(s);
}

void SaveManager::Unregister(ISaveable* s) {
    saveables_.erase(std::remove(saveables_.begin(), saveables_.end(), s), saveables_.end());
}

nlohmann::json SaveManager::Record() {
    const std::string text = CurrencyHandler::GetWordStackLevels();
    if (text.empty()) return nlohmann::json::object();
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        Log::Warning("[SaveManager] The stored word-stack record cannot be read; starting afresh");
        return nlohmann::json::object();
    }
    return j;
}

nlohmann::json SaveManager::LoadSave(const std::string& saveId) {
    auto record = Record();
    auto it = record.find(saveId);
    return it == record.end() ? nlohmann::json() : *it;
}

void SaveManager::Save() {
    if (saveables_.empty()) return;
    auto record = Record();
    for (ISaveable* s : saveables_) record[s->SaveId()] = s->Save();
    CurrencyHandler::SetWordStackLevels(record.dump());
    ProtectedPrefs::Save();
}

}  // namespace qb::wordstack
