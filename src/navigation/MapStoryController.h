#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/input/PointerHandlers.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

class Text;

// A chapter marker on the map: a closed scroll until the chapter's level is reachable, then an
// open one that leads to the level's information (whose story button replays the chapter).
class MapStoryController : public Component, public IPointerClickHandler {
public:
    int onlockedStoryLevelNumber = 1;
    int storySceneNumber = 3;
    Handle<GameObject> paperCloesd;
    Handle<GameObject> paperOpened;
    Handle<Text> levelTxt;
    DialogType locklevel = DialogType::levelLocked;
    DialogShow dialogShow = DialogShow::REPLACE_CURRENT;
    bool canClick = false;
    int lastLevelCompletedNumber = 0;
    int StarsCount = 0;

    void OnEnable() override;
    void OnPointerClick(PointerEventData&) override { ClickStoryButton(); }
    void ClickStoryButton();

private:
    Routine Refresh();
};

}  // namespace qb
