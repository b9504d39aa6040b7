#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class GameObject;
class Text;

// The game screen's hint-by-video button. A few videos per period (the allowance kept in the game
// data, refilled by the reminders' controller); the button shows only while a video can be played
// and videos are left. Pressing it asks first; a video watched to its end gives one hint letter
// free of coins and uses up one video. A skipped or failed video uses up nothing.
class Controller_ : public Component {
public:
    static inline Handle<Controller_> instance;
    static constexpr float kFirstLoad = 4;
    static constexpr float kLoadEvery = 10;

    Handle<Text> verifiedToken;
    Handle<Text> allowedVideoRewardNumText;
    Handle<GameObject> videoBtn;
    Handle<GameObject> videoAcceptPanel;
    Handle<GameObject> videoErrorPanel;
    bool IsShowBtnPressed = false;

    void Awake() override;
    void Start() override;

    // Periodic check: shows the button when a video is ready and videos are left, else hides it.
    void LoadAd();
    void VideoAdHint();
    void ShowAd();
    void CloseVideoAcceptPanel();
    void ClosevideoErrorPanel();
    void RefreshCount();

    // The reward of a watched video: one free hint letter, one video fewer, saved.
    void OnVideoWatched();

private:
    Routine PreLoad();
    static int Left();
};

}  // namespace qb
