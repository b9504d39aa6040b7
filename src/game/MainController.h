#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/BaseController.h"
#include "game/GameLevel.h"
#include "platform/core/Handle.h"

namespace qb {

class Text;

// The game screen's controller: loads the current level into the wheel, the grid and the extra
// words, shows its number, opens the level-complete dialog when every row is shown, and opens the
// pause dialog on the back key.
class MainController : public BaseController {
public:
    static inline Handle<MainController> instance;

    Handle<Text> levelNumText;
    int lettersNumber = 0;
    int world = 0, subWorld = 0, level = 0;
    bool isGameComplete = false;
    std::optional<GameLevel> gameLevel;
    bool isDraggedStart = false;
    std::vector<Handle<GameObject>> activedImageLetters;
    Handle<GameObject> prePlayGameObject;
    // Shown instead of the level when its record is missing or broken.
    Handle<Text> errorText;
    int dialogShow = 0;  // show mode of the level-complete dialog

    // Opens dialogs; the dialog system plugs in here (win dialog, pause dialog).
    static inline std::function<void(int showMode)> openWinDialog;
    static inline std::function<void()> openPauseDialog;
    static inline std::function<bool()> isDialogShowing;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnComplete();

private:
    void ShowError(const std::string& message);
};

}  // namespace qb
