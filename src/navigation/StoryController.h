#pragma once
#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

class Image;

// One story chapter: plays its animation with a progress bar; a touch brings up the back button
// for a moment; when the chapter ends the play button leads on to the map.
class StoryController : public Component {
public:
    AnimationClip storyAnim{"Story", 10};
    Handle<Image> timeLineImg;
    Handle<GameObject> playBtn;
    Handle<GameObject> backBtn;
    float hideButtonTime = 2;
    DialogType dialogType = DialogType::quitStory;
    DialogShow dialogShow = DialogShow::REPLACE_CURRENT;
    float time = 0;

    void Start() override;
    void Update() override;

    void ShowPlayBtn();
    void HideBackBtn();
    void TimeLine();
    void BackButton();
    void PlayButton();

private:
    Routine Begin();
};

}  // namespace qb
