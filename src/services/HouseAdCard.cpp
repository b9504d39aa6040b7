/*
 * Runs a house advertisement from its first frame to its single answer. Update adds unscaled frame
 * time to elapsed_, and Refresh derives the countdown, bar, buttons and slides from it. Skip and
 * Claim end the card through Finish, while OnDestroy answers for a card removed earlier; finished_
 * keeps these paths from reporting twice.
 */
#include "services/HouseAdCard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/render/Canvas.h"
#include "ui/CExtension.h"

namespace qb {

void HouseAdCard::Start() {
    if (Text* t = claimText.get()) CExtension::SetText(t, format == AdFormat::Rewarded ? "خذ جائزتك" : "إغلاق");
    Refresh();
}

void HouseAdCard::Update() {
    if (finished_) return;
    elapsed_ += Engine::Get().time().unscaledDeltaTime;
    Refresh();
}

void HouseAdCard::Refresh() {
    const float left = std::max(0.0f, seconds - elapsed_);
    const bool over = left <= 0;
    // Rounding up keeps a started second on display: with 4.2 seconds left it shows 5. Zero is
    // reached only at the end, when the text is blank.
    const int second = static_cast<int>(std::ceil(left));
    if (second != shownSecond_) {
        shownSecond_ = second;
        if (Text* t = countdownText.get()) CExtension::SetText(t, over ? "" : std::to_string(second));
    }
    if (GameObject* barObj = progressBar.get()) {
        Transform* bar = &barObj->transform;
        // A length of zero counts as fully played, which avoids dividing by zero.
        const float k = seconds > 0 ? std::min(1.0f, elapsed_ / seconds) : 1.0f;
        const float w = std::max(1.0f, barWidth * k);
        bar->SetSize({w, bar->sizeDelta.y});
        // Moves the centre as the width grows so the right edge stays put: with barRight 200 and a
        // width of 100, the centre is at 150.
        bar->anchoredPosition = {barRight - w / 2, bar->anchoredPosition.y};
    }
    if (GameObject* c = claimButton.get(); c && c->activeSelf() != over) c->SetActive(over);
    if (GameObject* d = countdownDisc.get(); d && d->activeSelf() == over) d->SetActive(!over);
    // An interstitial cannot be skipped; it offers its close button once it has played.
    if (GameObject* s = skipButton.get()) {
        const bool want = format == AdFormat::Rewarded && !over;
        if (s->activeSelf() != want) s->SetActive(want);
    }
    const float k = 1.0f + 0.06f * std::sin(elapsed_ * 2 * kPi * 0.9f);
    for (auto& h : pulses)
        if (GameObject* p = h.get()) p->transform.localScale = {k, k, 1};
    if (!slides.empty() && slideSeconds > 0) {
        const float t = elapsed_ / slideSeconds;
        const int n = static_cast<int>(slides.size());
        const int cur = static_cast<int>(t) % n;
        const float phase = t - std::floor(t);
        constexpr float kFade = 0.25f;  // share of a slide's time spent fading into the next
        for (int i = 0; i < n; ++i) {
            CanvasGroup* g = slides[static_cast<size_t>(i)].get();
            if (!g) continue;
            float a = 0;
            // For the last quarter of its time a slide fades out while the next fades in. With
            // slideSeconds at 2.2 and 1.925 seconds elapsed, the phase is 0.875 and both have
            // alpha 0.5.
            if (i == cur) a = phase > 1 - kFade ? (1 - phase) / kFade : 1;
            if (i == (cur + 1) % n && n > 1 && phase > 1 - kFade) a = (phase - (1 - kFade)) / kFade;
            // A lone slide has no successor to fade into, so it stays opaque.
            if (n == 1) a = 1;
            g->alpha = a;
        }
    }
}

void HouseAdCard::Skip() {
    if (!finished_) Finish(AdOutcome::Skipped);
}

void HouseAdCard::Claim() {
    if (finished_) return;
    if (elapsed_ < seconds) return;  // not yet played out
    Finish(AdOutcome::Completed);
}

void HouseAdCard::Finish(AdOutcome outcome) {
    // The flag is set and the callback moved out before Destroy, so OnDestroy finds the card
    // finished and the callback no longer depends on this object.
    finished_ = true;
    AdNetwork::Done cb = std::move(done);
    done = nullptr;
    if (Engine::Exists()) Engine::Get().Destroy(gameObject());
    if (cb) cb(outcome);
}

void HouseAdCard::OnDestroy() {
    if (finished_) return;
    finished_ = true;
    AdNetwork::Done cb = std::move(done);
    done = nullptr;
    // A card destroyed before it finished still answers, so whoever showed it is not left waiting.
    if (cb) cb(AdOutcome::Skipped);
}

}  // namespace qb
