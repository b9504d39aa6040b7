#pragma once
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

class Animator;
class Image;

// One story chapter: plays its animation with a progress bar; a touch brings up the back button
// for a moment; when the chapter ends the play button leads on to the map. The back key opens
// the quit-story window, and the chapter waits while a window is open over it.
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
    // Animations that run with the chapter's clock (the narration captions).
    std::vector<Handle<Animator>> narration;

    void Start() override;
    void Update() override;

    void ShowPlayBtn();
    void HideBackBtn();
    void TimeLine();
    void BackButton();
    void PlayButton();

    // Whether a window holds the chapter still.
    bool Paused() const;

private:
    bool playShown_ = false;
    bool dialogWasShowing_ = false;
};

}  // namespace qb
