/*
 * Fades a dimming image in and out as the dialog manager reports windows opened and closed. The
 * signal handlers set the goal in `dimming_`; Update moves `alpha_` towards it and switches the
 * image off once it has faded out. Start needs the manager's `instance` to be set already,
 * otherwise it connects to nothing.
 */
#include "ui/dialogs/DialogOverlay.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

void DialogOverlay::Awake() {
    if (!overlay) overlay = gameObject()->GetComponent<Image>();
    if (Image* img = overlay.get()) {
        // Read before the first SetAlpha, which overwrites the image's alpha; 153 gives 0.6.
        if (targetAlpha <= 0) targetAlpha = img->color.a / 255.0f;
        img->SetEnabled(false);
    }
}

void DialogOverlay::Start() {
    if (DialogController* dc = DialogController::instance.get()) {
        Handle<DialogOverlay> self(this);
        openedId_ = dc->onDialogsOpened.Connect([self] {
            if (self) self->OnDialogOpened();
        });
        closedId_ = dc->onDialogsClosed.Connect([self] {
            if (self) self->OnDialogClosed();
        });
        // A window the scene opened while it was being built (the daily reward on arriving at the
        // map) came before this overlay listened.
        if (dc->IsDialogShowing()) OnDialogOpened();
    }
}

void DialogOverlay::OnDestroy() {
    if (DialogController* dc = DialogController::instance.get()) {
        dc->onDialogsOpened.Disconnect(openedId_);
        dc->onDialogsClosed.Disconnect(closedId_);
    }
}

void DialogOverlay::OnEnable() {
    Handle<DialogOverlay> self(this);
    sceneLoadedId_ = Engine::Get().scenes().AddSceneLoaded([self](Scene&) {
        if (!self || !self->overlay) return;
        // A window opened by the scene that just loaded keeps its dim.
        if (const DialogController* dc = DialogController::instance.get(); dc && dc->IsDialogShowing()) return;
        // No fade here: the dim is cut at once for the new scene.
        self->dimming_ = false;
        self->SetAlpha(0);
        self->overlay->SetEnabled(false);
    });
}

void DialogOverlay::OnDisable() {
    if (sceneLoadedId_) Engine::Get().scenes().RemoveSceneLoaded(sceneLoadedId_);
    sceneLoadedId_ = 0;
}

void DialogOverlay::OnDialogOpened() {
    Image* img = overlay.get();
    if (!img) return;
    dimming_ = true;
    // Reopening during a fade-out carries on from the present alpha instead of jumping to zero.
    if (!img->enabled()) SetAlpha(0);
    img->SetEnabled(true);
    img->raycastTarget = true;
}

void DialogOverlay::OnDialogClosed() {
    Image* img = overlay.get();
    if (!img) return;
    dimming_ = false;
    // Fading out: no longer in the way of taps on the screen underneath.
    img->raycastTarget = false;
    if (fadeSeconds <= 0) img->SetEnabled(false);
}

void DialogOverlay::Update() {
    Image* img = overlay.get();
    if (!img || !img->enabled()) return;
    // Unscaled time keeps the fade running while the game's time scale is zero. A 0.05 s frame
    // with a 0.2 s fade moves 0.25, so four such frames complete it; without a fade time one step
    // does.
    const float step = fadeSeconds > 0 ? Engine::Get().time().unscaledDeltaTime / fadeSeconds : 1.0f;
    const float goal = dimming_ ? 1.0f : 0.0f;
    SetAlpha(MoveTowards(alpha_, goal, step));
    if (!dimming_ && alpha_ <= 0) img->SetEnabled(false);
}

// `a` is the fade's progress from 0 to 1, not the opacity: 1 with a target of 0.6 stores 153, the
// half being added for rounding.
void DialogOverlay::SetAlpha(float a) {
    alpha_ = a;
    if (Image* img = overlay.get())
        img->color.a = static_cast<uint8_t>(std::clamp(a * targetAlpha, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace qb
