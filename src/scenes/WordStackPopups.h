#pragma once
#include <string>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

// The word-stack mode's pop-ups, made each time they open and destroyed when closed: unlocking a
// theme, not enough coins, the extra words found, the daily gift and the
// level-complete panel. One is open at a time, over a dimmed screen.
class WordStackPopups : public Component {
public:
    static inline Handle<WordStackPopups> instance;
    Handle<GameObject> layer;  // a canvas above the screens

    void ShowUnlockTheme(int themeIndex);
    void ShowNotEnoughCoins();
    void ShowExtraWords();
    void ShowDailyGift();
    void ShowLevelComplete(bool advanced);
    void Close();
    bool IsOpen() const { return static_cast<bool>(open_); }
    const std::string& OpenName() const { return openName_; }

    void Awake() override;
    void OnDestroy() override;

private:
    GameObject* Open(const std::string& name, Vec2 size);
    Handle<GameObject> open_;
    std::string openName_;
};

}  // namespace qb
