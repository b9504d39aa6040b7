/*
 * Carries one fader across scene loads and offers it to the rest of the game through the
 * CUtils::sceneFader hook. GotoScene fades out, and its timer callback then loads the scene. The
 * scene-loaded listener fades back in if the animator is in the covered state. The image's raycast
 * target is the shared sign that input is blocked, from the start of a fade-out to the end of a
 * fade-in.
 */
#include "navigation/ScreenFaderMainScene.h"

#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "ui/CUtils.h"
#include "ui/Timer.h"

namespace qb {

// Either fade can be cut short by the other's trigger. Left alone, each fading state moves on by
// itself to covered or clear.
void ScreenFaderMainScene::SetupAnimator(Animator& a, float outSeconds, float inSeconds) {
    a.AddState(kInState, AnimationClip("Clear").AlphaKey(0, 0));
    a.AddState("FadingOut", AnimationClip("FadeOut").AlphaKey(0, 0).AlphaKey(outSeconds, 1, Ease::OutSine));
    a.AddState(kOutState, AnimationClip("Covered").AlphaKey(0, 1));
    a.AddState("FadingIn", AnimationClip("FadeIn").AlphaKey(0, 1).AlphaKey(inSeconds, 0, Ease::InSine));
    a.SetDefaultState(kInState);
    a.AddTransition(kInState, "FadingOut", kFadeOutTrigger);
    a.AddTransition("FadingIn", "FadingOut", kFadeOutTrigger);
    a.AddExitTransition("FadingOut", kOutState);
    a.AddTransition(kOutState, "FadingIn", kFadeInTrigger);
    a.AddTransition("FadingOut", "FadingIn", kFadeInTrigger);
    a.AddExitTransition("FadingIn", kInState);
    // Keeps the covered state through a disable; falling back to the default clear state would
    // make OnSceneLoaded skip its fade-in.
    a.keepStateOnDisable = true;
}

void ScreenFaderMainScene::Awake() {
    // A second copy destroys itself and returns before it can take over the instance or the hook.
    if (instance && instance.get() != this) {
        Engine::Get().Destroy(gameObject());
        return;
    }
    instance = this;
    Handle<ScreenFaderMainScene> self(this);
    CUtils::sceneFader = [self](int sceneIndex) {
        if (auto* f = self.get()) f->GotoScene(sceneIndex);
    };
    if (!animator) animator = gameObject()->GetComponent<Animator>();
    Engine::Get().scenes().DontDestroyOnLoad(gameObject());
}

void ScreenFaderMainScene::OnDestroy() {
    // Only the registered instance clears the hook, so a destroyed duplicate leaves the live fader
    // connected.
    if (instance.get() == this) {
        instance = nullptr;
        CUtils::sceneFader = nullptr;
    }
}

void ScreenFaderMainScene::OnEnable() {
    if (!Engine::Exists() || loadedId_) return;
    Handle<ScreenFaderMainScene> self(this);
    loadedId_ = Engine::Get().scenes().AddSceneLoaded([self](Scene&) {
        if (auto* f = self.get()) f->OnSceneLoaded();
    });
}

void ScreenFaderMainScene::OnDisable() {
    if (loadedId_ && Engine::Exists()) Engine::Get().scenes().RemoveSceneLoaded(loadedId_);
    loadedId_ = 0;
}

void ScreenFaderMainScene::OnSceneLoaded() {
    if (Animator* a = animator.get(); a && a->IsInState(kOutState)) FadeIn(nullptr);
}

void ScreenFaderMainScene::SetBlocking(bool on) {
    if (Image* img = screenFader.get()) img->raycastTarget = on;
}

bool ScreenFaderMainScene::IsBlockingInput() const {
    Image* img = screenFader.get();
    return img && img->raycastTarget;
}

void ScreenFaderMainScene::GotoScene(int sceneIndex) {
    Handle<ScreenFaderMainScene> self(this);
    FadeOut([self, sceneIndex] {
        SceneManager& scenes = Engine::Get().scenes();
        // Checked once the screen is dark. With no scene to load, no loaded event will come to
        // uncover it, so the fade-in is started here.
        if (scenes.HasScene(sceneIndex)) {
            scenes.LoadScene(sceneIndex);
        } else if (ScreenFaderMainScene* f = self.get()) {
            // Nothing to go to: uncover the screen we are still on.
            Log::Error("No scene with build index " + std::to_string(sceneIndex));
            f->FadeIn(nullptr);
        }
    });
}

void ScreenFaderMainScene::FadeOut(std::function<void()> onComplete) {
    if (Animator* a = animator.get()) {
        // A fade-in trigger left unused, say from a FadeIn on a clear screen, would otherwise fire
        // during this fade-out and uncover the screen too early.
        a->ResetTrigger(kFadeInTrigger);
        a->SetTrigger(kFadeOutTrigger);
    }
    SetBlocking(true);
    Timer::Schedule(this, DURATION, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void ScreenFaderMainScene::FadeIn(std::function<void()> onComplete) {
    if (Animator* a = animator.get()) a->SetTrigger(kFadeInTrigger);
    if (Scene* s = Engine::Get().scenes().activeScene()) activeScene_ = s->buildIndex();
    // Touches stay blocked for the full DURATION, and are let through just before onComplete runs.
    Timer::Schedule(this, DURATION, [this, onComplete = std::move(onComplete)] {
        SetBlocking(false);
        if (onComplete) onComplete();
    });
}

}  // namespace qb
