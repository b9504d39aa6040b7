#pragma once
#include <functional>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

class Text;

// The banner that opens a level on the game screen: the level's number, how many words it hides
// and how many extra words were found; as it finishes, the level's tutorial (if any) begins.
class PreLevelInfo : public Component {
public:
    static constexpr const char* kStageSuffix = " \uFE94\uFEE0\uFEA3\uFEAE\uFEE3";
    // Pictures for the banner's icon, one per land of the map; the banner shows the level's land.
    std::vector<int> icons{0, 1, 2, 3, 4, 5, 6};
    std::function<void(int land)> showLandPicture;  // draws a land's picture on the banner
    Handle<Text> wordsNum;
    Handle<Text> extraWordsNum;
    Handle<Text> levelNumber;
    AnimationClip preload{"Preload", 2.4f};
    DialogType helpDialog = DialogType::HowtoPlay;
    DialogShow dialogShow = DialogShow::REPLACE_CURRENT;

    void OnEnable() override;
    void Help();
    // The map land of the level being played (0 to 6).
    static int LevelLand();

private:
    Routine Shown();
};

}  // namespace qb
