/*
 * Shows a random compliment in a bubble and hides it again after a delay. ShowRandomComment sets
 * `showing`, which blocks further bubbles until CommentOff clears it, either from the delayed call
 * or from a direct call.
 */
#include "wordstack/ComplimentWordStack.h"

#include <cmath>
#include <random>

#include "platform/core/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"
#include "ui/CExtension.h"
#include "ui/CUtils.h"
#include "ui/PluginExtension.h"
#include "ui/Sound.h"

namespace qb::wordstack {

namespace {
TweenManager& Tweens() { return Engine::Get().tweens(); }
}  // namespace

// The first component to wake keeps the shared slot; OnDestroy frees it only if this one holds it.
void ComplimentWordStack::Awake() {
    if (!instance) instance = this;
}
void ComplimentWordStack::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void ComplimentWordStack::ShowRandomComment() {
    if (showing || comments.empty()) return;
    std::uniform_int_distribution<int> chance(0, 4);
    randNum = chance(CUtils::Random());
    if (randNum != 1) return;
    GameObject* bubble = comment.get();
    if (!bubble) return;
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::comment, 1.0f);
    std::uniform_int_distribution<size_t> pick(0, comments.size() - 1);
    if (GameObject* l = commentText.get())
        if (auto* t = l->GetComponent<Text>())
            CExtension::SetText(t, PluginExtension::ConvertArabicNumerals(comments[pick(CUtils::Random())]));
    showing = true;
    bubble->SetActive(true);
    // Starts small so that the tween to full size makes the bubble pop, with OutBack overshooting
    // slightly before it settles.
    bubble->transform.localScale = {0.3f, 0.3f, 1};
    Tweens().ScaleTo(bubble, Vec3::One(), 0.3f).SetEase(Ease::OutBack);
    // The delayed call runs later, so it goes through a handle rather than a raw `this`.
    Handle<ComplimentWordStack> self(this);
    Tweens().DelayedCall(
        showComment,
        [self] {
            if (ComplimentWordStack* c = self.get()) c->CommentOff();
        },
        gameObject());
}

void ComplimentWordStack::CommentOff() {
    showing = false;
    if (GameObject* b = comment.get()) b->SetActive(false);
}

}  // namespace qb::wordstack
