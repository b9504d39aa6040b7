#pragma once
#include <functional>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Animator;
class Image;

// The older door-style fader: the same triggers and covered state as the main fader, timed by its
// door-opening clip. Scene buttons may use it; scene loading goes through the main fader.
class ScreenFader : public Component {
public:
    static inline Handle<ScreenFader> instance;
    static constexpr float DURATION = 0.37f;

    Handle<Image> screenFader;
    Handle<Animator> animator;
    AnimationClip OpenDoorClip{"OpenDoor", 0.74f};
    float animTime = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void GotoScene(int sceneIndex);
    void FadeOut(std::function<void()> onComplete);
    void FadeIn(std::function<void()> onComplete);

private:
    void SetBlocking(bool on);
    int loadedId_ = 0;
    int activeScene_ = -1;
};

}  // namespace qb
