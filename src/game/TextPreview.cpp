/*
 * Shows the word being drawn in a pill and colours the pill, the line and the text by outcome.
 * SetWord supplies the letters by slot, SetIndexes turns the collected slots into text, and the
 * colour methods go through SetColors and ShowOutcome, which ends in FitPill so the width follows
 * the sign. The fade tween is registered on this object and the shake tween on the content panel,
 * and each is killed before it is started anew.
 */
#include "game/TextPreview.h"

#include <cmath>

#include "platform/AudioSource.h"
#include "platform/Motion.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/fx/LineRenderer.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/render/Canvas.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/PluginExtension.h"
#include "ui/Sound.h"
#include "ui/kit/Icon.h"

namespace qb {

void TextPreview::Awake() {
    if (!instance) instance = this;
    if (LineRenderer* l = lineMaterial.get()) l->color = lineDefaultColor;
    // An image set beforehand wins; otherwise it is looked up on the background object.
    if (!backgroundRTImg && backgroundRT) backgroundRTImg = backgroundRT->GetComponent<Image>();
}

void TextPreview::Start() {
    if (!audioSource) audioSource = gameObject()->GetComponent<AudioSource>();
}

void TextPreview::OnDestroy() {
    if (instance == this) instance.reset();
}

// Must come before SetIndexes, which looks its slots up in the letters kept here.
void TextPreview::SetWord(const std::string& upperWord, const std::vector<std::string>& slotLetters) {
    word = upperWord;
    slotLetters_ = slotLetters;
}

void TextPreview::SetIndexes(const std::vector<int>& slots) {
    prewTxt.clear();
    for (int p : slots)
        if (p >= 0 && static_cast<size_t>(p) < slotLetters_.size()) prewTxt += slotLetters_[static_cast<size_t>(p)];
    // prewTxt keeps the raw letters; only the displayed copy is converted.
    std::string shown = PluginExtension::ConvertArabicNumerals(PluginExtension::ToArabicYeh(prewTxt));
    if (Text* t = text.get()) t->SetText(shown);
    // Measures the text just set, so it has to follow SetText.
    FitPill();
    if (!slots.empty() && Sound::IsEnabled() && !connectClips.empty()) {
        // The clip follows the number of letters and stays on the last one: with 5 clips, 3 slots
        // play index 2 and 8 slots play index 4. Both sizes are nonzero here, so the subtraction
        // cannot wrap.
        size_t k = std::min(slots.size(), connectClips.size()) - 1;
        if (AudioSource* src = audioSource.get()) src->PlayOneShot(connectClips[k]);
    }
}

void TextPreview::SetActive(bool on) {
    GameObject* panel = content.get();
    if (!panel) return;
    // Asking to show an empty word hides the panel instead, so SetIndexes has to run before this
    // call.
    bool show = on && text && !text->text().empty() && !prewTxt.empty();
    panel->SetActive(show);
}

bool TextPreview::Showing() const {
    const GameObject* panel = content.get();
    if (!panel || !panel->activeSelf()) return false;
    const auto* g = panel->GetComponent<CanvasGroup>();
    // A panel faded to 0.05 or less counts as gone even though it is still active; without a
    // CanvasGroup, being active is enough.
    return !g || g->alpha > 0.05f;
}

void TextPreview::SetAlpha(float a) {
    if (GameObject* panel = content.get())
        if (auto* g = panel->GetComponent<CanvasGroup>()) g->alpha = a;
}

float TextPreview::alpha() const {
    if (GameObject* panel = content.get())
        if (auto* g = panel->GetComponent<CanvasGroup>()) return g->alpha;
    return 1;
}

void TextPreview::FadeIn() {
    // A fade-out still running would go on lowering the alpha set below.
    Engine::Get().tweens().Kill(gameObject());
    SetDefaultColor();
    SetAlpha(1);
}

void TextPreview::FadeOut() {
    TweenManager& tw = Engine::Get().tweens();
    tw.Kill(gameObject());
    // The tween can outlive this component, so the callback holds a handle and checks it at each
    // step.
    Handle<TextPreview> self(this);
    tw.Value(
        1, 0, fadeOutTime,
        [self](float v) {
            if (TextPreview* p = self.get()) p->SetAlpha(v);
        },
        gameObject());
}

void TextPreview::SetColors(Color background, Color line, Color textColor) {
    if (Image* img = backgroundRTImg.get()) {
        img->color = background;
        // The lower edge is 12% darker at the same opacity: a channel of 1.0 becomes 0.88.
        img->gradientBottom = Color::Lerp(background, Color{0, 0, 0, background.a}, 0.12f);
    }
    if (LineRenderer* l = lineMaterial.get()) l->color = line;
    if (Text* t = text.get()) t->color = textColor;
}

void TextPreview::FitPill() {
    Text* t = text.get();
    GameObject* bg = backgroundRT.get();
    if (!t || !bg) return;
    const bool sign = outcomeIcon && outcomeIcon->gameObject()->activeSelf();
    // The width is the text plus 50, and 90 more for a sign: a text of 200 gives 250 or 340. At
    // 340 the sign sits at 50 - 170 = -120, and the text moves 40 to the right to make room.
    bg->transform.SetSize({t->preferredWidth() + 50.f + (sign ? 90.f : 0.f), bg->transform.size().y});
    // The sign ends the pill, after the word in reading order.
    if (sign) outcomeIcon->gameObject()->transform.anchoredPosition = {50.f - bg->transform.size().x / 2, 0};
    if (GameObject* tr = textRT.get()) tr->transform.anchoredPosition.x = sign ? 40.f : 0.f;
}

void TextPreview::ShowOutcome(int iconKind) {
    Icon* icon = outcomeIcon.get();
    if (!icon) return;
    icon->gameObject()->SetActive(iconKind >= 0);
    // Negative values mean no sign and must not reach the cast; the icon keeps its last kind while
    // hidden.
    if (iconKind >= 0) icon->kind = static_cast<Icon::Kind>(iconKind);
    // Runs after SetActive because FitPill reads the icon's active state.
    FitPill();
}

void TextPreview::SetAnswerColor() {
    SetColors(answerColor, lineValidColor, textOutcomeColor);
    ShowOutcome(static_cast<int>(Icon::Kind::Check));
}

void TextPreview::SetWrongColor() {
    SetColors(wrongColor, lineWrongColor, textOutcomeColor);
    ShowOutcome(static_cast<int>(Icon::Kind::Close));
    // An empty selection is coloured without the sound.
    if (!prewTxt.empty())
        if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::unComplete, 1.0f);
}

void TextPreview::Shake() {
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::unComplete, 1.0f);
    GameObject* panel = content.get();
    // Reduced motion drops the movement only; the sound has already been played.
    if (!panel || Motion::reduced) return;
    // The rest position is read once. A shake killed halfway leaves the panel off centre, and
    // reading it again would make the panel drift.
    if (!shakeBaseSet_) {
        shakeBaseX_ = panel->transform.anchoredPosition.x;
        shakeBaseSet_ = true;
    }
    TweenManager& tw = Engine::Get().tweens();
    tw.Kill(panel);
    Handle<GameObject> h(panel);
    const float base = shakeBaseX_;
    tw.Value(
          0, 1, 0.35f,
          [h, base](float v) {
              // Three full swings that die out as v goes from 0 to 1: at v = 1/12 the sine is 1
              // and the offset is 11/12 of 24, which is 22.
              if (GameObject* g = h.get())
                  g->transform.anchoredPosition.x = base + std::sin(v * 6 * kPi) * (1 - v) * 24.f;
          },
          panel)
        .OnComplete([h, base] {
            // Sets the exact rest position, free of any rounding left by the last sine value.
            if (GameObject* g = h.get()) g->transform.anchoredPosition.x = base;
        });
}

bool TextPreview::PillContains(Vec3 world) const {
    const GameObject* bg = backgroundRT.get();
    const GameObject* panel = content.get();
    if (!bg || !panel || !panel->activeInHierarchy()) return false;
    Rect r = bg->transform.WorldRect();
    const float margin = 30.f;
    // Grows the rectangle by the margin on each side, so 100 by 40 becomes 160 by 100.
    r = {r.x - margin, r.y - margin, r.w + 2 * margin, r.h + 2 * margin};
    return r.Contains(world.xy());
}

void TextPreview::ShowNearMiss(const std::string& hint) {
    SetColors(existColor, lineExistColor, textOutcomeColor);
    // Replaces only the displayed text; prewTxt still holds the drawn letters. It precedes
    // ShowOutcome so that the pill is fitted to the hint.
    if (Text* t = text.get()) t->SetText(PluginExtension::ConvertArabicNumerals(hint));
    ShowOutcome(static_cast<int>(Icon::Kind::Hint));
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::alert, 1.0f);
}

void TextPreview::SetExistColor() {
    SetColors(existColor, lineExistColor, textOutcomeColor);
    ShowOutcome(static_cast<int>(Icon::Kind::Replay));
}

void TextPreview::SetDefaultColor() {
    SetColors(defaultColor, lineDefaultColor, textDefaultColor);
    // Hides the sign and narrows the pill again.
    ShowOutcome(-1);
}

}  // namespace qb
