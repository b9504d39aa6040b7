#pragma once
#include <functional>

#include "ui/dialogs/Dialog.h"

namespace qb {

// The game screen's pause menu: continue, back to the map, how to play, share, leave the game,
// and the sound and music toggles.
class PauseDialog : public Dialog {
public:
    static constexpr int kMapScene = 1;
    bool useScreenFader = true;
    // Refreshes the game screen's star bar; run whenever the window is activated on "Main".
    static inline std::function<void()> refreshStarBar;
    // Shares the game (set by the sharing side).
    static inline std::function<void()> share;

    void OnEnable() override;

    void OnContinueClick();
    // Ends the application at once.
    void OnQuitClick();
    void OnMenuClick();
    void OnShareClick();
    void OnHowToPlayClick();
    void OnExitGameClick();
};

}  // namespace qb
