#include "ui/dialogs/Dialog.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Text.h"
#include "ui/CUtils.h"
#include "ui/PluginExtension.h"
#include "ui/Sound.h"
#include "ui/Timer.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

void Dialog::SetupAnimator(Animator& a, AnimationClip open, AnimationClip close) {
    a.AddState(kIdleState, AnimationClip::Hold(kIdleState));
    a.AddState("Open", std::move(open));
    a.AddState("Close", std::move(close));
    a.SetDefaultState(kIdleState);
    a.AddTransition(kIdleState, "Open", kShowTrigger);
    a.AddExitTransition("Open", kIdleState);
    a.AddTransition(kIdleState, "Close", kHideTrigger);
}

void Dialog::Awake() {
    if (!anim) anim = gameObject()->GetComponent<Animator>();
}

void Dialog::Start() {
    Canvas* canvas = gameObject()->GetComponent<Canvas>();
    if (!canvas) return;
    // Windows are drawn in screen space over the scene's own canvases; that is also what the
    // word-stack scene needs, so the windows marked for it need nothing more.
    canvas->renderMode = Canvas::Mode::ScreenSpace;
}

void Dialog::Update() {
    if (!enableEscape) return;
    Engine& engine = Engine::Get();
    if (!engine.input().GetKeyDown(Key::Escape)) return;
    // The press that opened this window (or brought it back) is not also the press that closes it.
    if (shownFrame_ == engine.time().frameCount) return;
    if (!isShowing) return;
    Close();
}

bool Dialog::IsIdle() {
    if (!anim) return false;
    info = anim->GetCurrentStateName();
    return info == kIdleState;
}

void Dialog::Show() {
    gameObject()->SetActive(true);
    if (!anim) anim = gameObject()->GetComponent<Animator>();
    if (anim && IsIdle()) {
        isShowing = true;
        anim->SetTrigger(kShowTrigger);
        // Pose the first frame of the opening now, so the window never flashes at full size.
        anim->Step(0);
        onDialogOpened.Emit(this);
    }
    if (Engine::Exists()) shownFrame_ = Engine::Get().time().frameCount;
    if (enableAd && isActiveAndEnabled()) Timer::Schedule(this, 0.3f, [] { CUtils::ShowInterstitialAd(); });
}

void Dialog::Close() {
    if (!isShowing) return;
    isShowing = false;
    closing_ = true;
    if (anim && IsIdle() && hidingAnimation) {
        anim->SetTrigger(kHideTrigger);
        Timer::Schedule(this, hidingAnimation->Length(), [this] { DoClose(); });
    } else {
        DoClose();
    }
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::close, 1.0f);
    onDialogClosed.Emit(this);
}

void Dialog::Hide() {
    gameObject()->SetActive(false);
    isShowing = false;
}

void Dialog::DoClose() {
    Engine::Get().Destroy(gameObject());
    OnDialogCompleteClosed();
}

void Dialog::OnDialogCompleteClosed() { onDialogCompleteClosed.Emit(); }

void Dialog::PlayButton() {
    if (Sound* s = Sound::instance.get()) s->PlayButton(Sound::Button::Default);
}

}  // namespace qb
