/*
 * Covers and uncovers the screen with animator triggers, while timers decide when touches are
 * blocked and callbacks run. A scene-loaded listener, registered from OnEnable to OnDisable, fades
 * back in after a switch.
 */
#include "navigation/ScreenFader.h"

#include "navigation/ScreenFaderMainScene.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "ui/Timer.h"

namespace qb {

void ScreenFader::Awake() {
    instance = this;
    if (!animator) animator = gameObject()->GetComponent<Animator>();
}

void ScreenFader::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// Half the clip: 0.74 gives 0.37 seconds, after which FadeIn lets touches through.
void ScreenFader::Start() { animTime = OpenDoorClip.Length() * 0.5f; }

void ScreenFader::OnEnable() {
    // A nonzero id means the listener is already registered, so it is not added twice.
    if (loadedId_) return;
    Handle<ScreenFader> self(this);
    loadedId_ = Engine::Get().scenes().AddSceneLoaded([self](Scene&) {
        ScreenFader* f = self.get();
        // Fades in only from the covered state; a scene loaded with the screen clear is left
        // alone.
        if (f && f->animator && f->animator->IsInState(ScreenFaderMainScene::kOutState)) f->FadeIn(nullptr);
    });
}

void ScreenFader::OnDisable() {
    if (loadedId_ && Engine::Exists()) Engine::Get().scenes().RemoveSceneLoaded(loadedId_);
    loadedId_ = 0;
}

void ScreenFader::SetBlocking(bool on) {
    if (Image* img = screenFader.get()) img->raycastTarget = on;
}

void ScreenFader::GotoScene(int sceneIndex) {
    // The load waits in the callback, giving the screen DURATION seconds to darken first.
    FadeOut([sceneIndex] { Engine::Get().scenes().LoadScene(sceneIndex); });
}

void ScreenFader::FadeOut(std::function<void()> onComplete) {
    if (Animator* a = animator.get()) a->SetTrigger(ScreenFaderMainScene::kFadeOutTrigger);
    SetBlocking(true);
    Timer::Schedule(this, DURATION, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void ScreenFader::FadeIn(std::function<void()> onComplete) {
    if (Animator* a = animator.get()) a->SetTrigger(ScreenFaderMainScene::kFadeInTrigger);
    Timer::Schedule(this, animTime, [this] {
        SetBlocking(false);
        if (Scene* s = Engine::Get().scenes().activeScene()) activeScene_ = s->buildIndex();
    });
    Timer::Schedule(this, DURATION, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

}  // namespace qb
