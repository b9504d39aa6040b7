#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/BaseController.h"
#include "game/GameLevel.h"
#include "platform/core/Handle.h"
#include "ui/dialogs/DialogType.h"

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
    DialogShow dialogShow = DialogShow::REPLACE_CURRENT;  // show mode of the level-complete dialog

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnComplete();

private:
    void ShowError(const std::string& message);
};

}  // namespace qb
