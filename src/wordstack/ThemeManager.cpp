/*
 * Keeps the list of unlocked theme names and the active index, and sells locked themes against a
 * coin count the caller passes in. Choosing and buying both end in SetActiveTheme, which emits
 * onThemeChanged. Loading a save sets the index directly and emits nothing, so listeners must read
 * ActiveTheme themselves after a load.
 */
#include "wordstack/ThemeManager.h"

#include <algorithm>

namespace qb::wordstack {

void ThemeManager::Awake() {
    instance = this;
    if (SaveManager* s = SaveManager::instance.get()) s->Register(this);
}

void ThemeManager::OnDestroy() {
    if (SaveManager* s = SaveManager::instance.get()) {
        // Save runs while this object is still registered; Unregister follows.
        s->Save();
        s->Unregister(this);
    }
    if (instance.get() == this) instance = nullptr;
}

bool ThemeManager::IsLocked(int index) const {
    // An index outside the list counts as locked, so ChooseTheme answers NeedsUnlock for it and
    // LoadSave drops it.
    if (index < 0 || index >= static_cast<int>(Themes.size())) return true;
    const Theme& t = Themes[index];
    return t.isLocked && std::find(unlockedThemes.begin(), unlockedThemes.end(), t.name) == unlockedThemes.end();
}

ThemeManager::Choice ThemeManager::ChooseTheme(int index) {
    if (IsLocked(index)) return Choice::NeedsUnlock;
    SetActiveTheme(index);
    return Choice::Activated;
}

ThemeManager::Unlock ThemeManager::UnlockTheme(int index, int& numCoins) {
    if (index < 0 || index >= static_cast<int>(Themes.size())) return Unlock::AlreadyUnlocked;
    if (!IsLocked(index)) {
        SetActiveTheme(index);
        return Unlock::AlreadyUnlocked;
    }
    const Theme& t = Themes[index];
    // A price equal to the balance is enough: 100 coins buy a theme costing 100 and leave 0. On
    // refusal numCoins stays untouched.
    if (t.coinsToUnlock > numCoins) return Unlock::NotEnoughCoins;
    numCoins -= t.coinsToUnlock;
    unlockedThemes.push_back(t.name);
    SetActiveTheme(index);
    return Unlock::Unlocked;
}

void ThemeManager::SetActiveTheme(int index) {
    if (index < 0 || index >= static_cast<int>(Themes.size())) return;
    ActiveThemeIndex = index;
    onThemeChanged.Emit(Themes[index]);
}

const Theme& ThemeManager::ActiveTheme() const {
    static const Theme fallback{};
    if (ActiveThemeIndex < 0 || ActiveThemeIndex >= static_cast<int>(Themes.size()))
        return Themes.empty() ? fallback : Themes[0];
    return Themes[ActiveThemeIndex];
}

nlohmann::json ThemeManager::Save() {
    return {{"active_theme_index", ActiveThemeIndex}, {"unlocked_themes", unlockedThemes}};
}

void ThemeManager::LoadSave(const nlohmann::json& m) {
    if (!m.is_object()) return;
    // Names load before the index because IsLocked searches them below.
    if (m.contains("unlocked_themes") && m["unlocked_themes"].is_array()) {
        unlockedThemes.clear();
        for (auto& n : m["unlocked_themes"])
            if (n.is_string()) unlockedThemes.push_back(n.get<std::string>());
    }
    if (m.contains("active_theme_index") && m["active_theme_index"].is_number_integer()) {
        const int i = m["active_theme_index"].get<int>();
        // A theme that is no longer unlocked (or no longer exists) falls back to the first one.
        ActiveThemeIndex = IsLocked(i) ? 0 : i;
    }
}

}  // namespace qb::wordstack
