#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Animator;
class Image;

// The fade that covers every scene switch. FadeOut darkens the screen and blocks touches; the
// next scene that finishes loading while the screen is covered fades back in. One persistent
// instance serves every scene.
class ScreenFaderMainScene : public Component {
public:
    static inline Handle<ScreenFaderMainScene> instance;
    static constexpr float DURATION = 0.3f;
    static constexpr const char* kFadeOutTrigger = "fade_out";
    static constexpr const char* kFadeInTrigger = "fade_in";
    static constexpr const char* kOutState = "ScreenFader_Out";
    static constexpr const char* kInState = "ScreenFader_In";

    // Full-screen image; swallows touches while its raycast target is on.
    Handle<Image> screenFader;
    Handle<Animator> animator;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Fades out, then loads the scene without a fade (the new scene fades itself in).
    void GotoScene(int sceneIndex);
    void FadeOut(std::function<void()> onComplete);
    void FadeIn(std::function<void()> onComplete);
    bool IsBlockingInput() const;
    int lastActiveScene() const { return activeScene_; }

    // The states and triggers both faders use: clear, fading out, covered ("ScreenFader_Out"),
    // fading in. `outSeconds` is a little shorter than the fader's duration so the screen is
    // covered by the time the switch happens.
    static void SetupAnimator(Animator& animator, float outSeconds, float inSeconds);

private:
    void SetBlocking(bool on);
    void OnSceneLoaded();
    int loadedId_ = 0;
    int activeScene_ = -1;
};

}  // namespace qb
