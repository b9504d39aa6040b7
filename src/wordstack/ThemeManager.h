#pragma once
#include <string>
#include <vector>

#include "platform/Signal.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "wordstack/ModeSettings.h"
#include "wordstack/SaveManager.h"

namespace qb::wordstack {

// The board's colour themes: which are unlocked, which is active, and buying one with the mode's
// own coins. Themed parts of the screens listen to onThemeChanged.
class ThemeManager : public Component, public ISaveable {
public:
    static inline Handle<ThemeManager> instance;

    std::vector<Theme> Themes;
    int ActiveThemeIndex = 0;
    std::vector<std::string> unlockedThemes;
    Signal<const Theme&> onThemeChanged;

    enum class Choice { Activated, NeedsUnlock };
    enum class Unlock { Unlocked, NotEnoughCoins, AlreadyUnlocked };

    bool IsLocked(int index) const;
    // An unlocked theme becomes active at once; a locked one needs buying first.
    Choice ChooseTheme(int index);
    // Buys a locked theme with the mode's coins and makes it active.
    Unlock UnlockTheme(int index, int& numCoins);
    void SetActiveTheme(int index);
    const Theme& ActiveTheme() const;

    std::string SaveId() const override { return "theme_manager"; }
    nlohmann::json Save() override;
    void LoadSave(const nlohmann::json& member);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qb::wordstack
