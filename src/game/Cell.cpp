/*
 * Shows a grid cell's letter in one of three ways: ShowText only sets the text, ShowHint reveals
 * it in place and aims the lightning at it, and Animate flies it in from the preview. The flight
 * borrows the letter object from the cell, so its local position and scale are saved first and
 * restored on landing. Colour changes go through SetLook, which remembers the tint for later
 * looks. ShowHint sets isShown, while Animate leaves it alone.
 */
#include "game/Cell.h"

#include "game/LineDrawer.h"
#include "game/MonoUtils.h"
#include "game/TextPreview.h"
#include "game/TunderLightTarget.h"
#include "platform/core/Engine.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/CExtension.h"
#include "ui/CUtils.h"

namespace qb {

void Cell::Awake() {
    gameObject()->tag = "Cell";
    if (!cellImage) cellImage = gameObject()->GetComponent<Image>();
    if (!letterText) letterText = gameObject()->GetComponentInChildren<Text>(true);
}

void Cell::Start() {
    // Looked up again in case the image was not found in Awake.
    if (!cellImage) cellImage = gameObject()->GetComponent<Image>();
    SetLook(isShown ? visibleSprite : invisibleSprite, tint_);
}

void Cell::SetLook(const CellLook& look, Color tint) {
    // Stored before the image check, so a tint given while there is no image still counts when
    // Start applies the look.
    tint_ = tint;
    Image* img = cellImage.get();
    if (!img) return;
    img->color = Multiply(look.top, tint);
    img->gradientBottom = Multiply(look.bottom, tint);
    img->outlineColor = look.outline;
    img->shadowColor = {90, 50, 20, static_cast<uint8_t>(look.shadowAlpha)};
    img->shadowBlur = look.shadowAlpha > 0 ? 10.f : 0.f;
}

void Cell::ShowText() {
    if (Text* t = letterText.get()) CExtension::SetText(t, letter);
}

void Cell::Animate() {
    Text* t = letterText.get();
    TextPreview* preview = TextPreview::instance.get();
    MonoUtils* mono = MonoUtils::instance.get();
    if (!t || !preview || !mono || !mono->textFlyTransform) {
        // Nothing to fly from or through: show the letter in place.
        ShowText();
        SetLook(visibleSprite, tint_);
        return;
    }
    GameObject* letterObj = t->gameObject();
    Vec3 from = preview->text ? preview->text->transform().position() : preview->transform().position();
    // Saved before the letter changes parent, because these values are relative to the cell and
    // the landing step needs them.
    originLetterScale = letterObj->transform.localScale;
    originLeterPos =
        letterObj->transform.isRect ? Vec3(letterObj->transform.anchoredPosition) : letterObj->transform.localPosition;
    Vec3 to = transform().position();
    Vec3 mid = CUtils::GetMiddlePoint(from, to, -0.3f * LineDrawer::kWorldUnit);

    ShowText();
    // The letter starts as large as the preview's letters.
    float startScale = 1;
    // Matches the apparent size of the preview text: a preview font of 40 at world scale 1 over a
    // cell font of 20 starts the letter at scale 2.
    if (Text* pt = preview->text.get(); pt && t->fontSize > 0)
        startScale = pt->fontSize * pt->transform().lossyScale().x / t->fontSize;
    letterObj->SetParent(mono->textFlyTransform.get(), true);
    letterObj->transform.SetPosition(from);
    letterObj->transform.localScale = {startScale, startScale, 1};

    TweenManager& tw = Engine::Get().tweens();
    tw.Kill(letterObj);
    // The callbacks run after this call has returned, so they hold handles rather than raw
    // pointers and stop quietly if the cell or letter is gone by then.
    Handle<Cell> self(this);
    Handle<GameObject> letterH(letterObj);
    tw.ScaleTo(letterObj, originLetterScale, flyTime);
    tw.MovePath(letterObj, {from, mid, to}, flyTime).OnComplete([self, letterH] {
        Cell* c = self.get();
        GameObject* l = letterH.get();
        if (!c || !l) return;
        if (ParticleSystem* fx = c->completeParticle.get()) {
            fx->gameObject()->SetActive(true);
            fx->Play();
        }
        c->SetLook(c->visibleSprite, c->tint_);
        // Back under the cell before the position is restored, since the saved position is local
        // to it.
        l->SetParent(c->gameObject(), false);
        if (l->transform.isRect) {
            l->transform.anchoredPosition = c->originLeterPos.xy();
        } else {
            l->transform.localPosition = c->originLeterPos;
        }
        TweenManager& t2 = Engine::Get().tweens();
        // The scale tween runs as long as the flight and could still be active; ending it here
        // keeps it from disturbing the exact scale set next and the pop that follows.
        t2.Kill(l);
        l->transform.localScale = c->originLetterScale;
        Vec3 base = c->originLetterScale;
        float pop = c->popTime;
        // The pop grows the letter to 1.3 times its saved scale and then shrinks it back, popTime
        // for each half, 0.3 seconds in all by default.
        t2.ScaleTo(l, base * 1.3f, pop).OnComplete([letterH, base, pop] {
            if (GameObject* g = letterH.get()) Engine::Get().tweens().ScaleTo(g, base, pop);
        });
    });
}

void Cell::ShowHint() {
    isShown = true;
    if (Text* t = letterText.get()) originLetterScale = t->transform().localScale;
    ShowText();
    if (TunderLightTarget* tl = TunderLightTarget::instance.get()) tl->SetTargetPossition(transform().position());
    SetLook(visibleSprite, tint_);
}

// Keeps the empty slot's look and changes only the tint, so the letter is not revealed by this
// call.
void Cell::HintWordChangeCell() { SetLook(invisibleSprite, HintWordColor); }

void Cell::WordChangeCellToDefult() {
    // A cell not yet shown is left as it is, because the visible look would make it seem solved.
    if (!isShown) return;
    SetLook(visibleSprite, defultColor);
}

}  // namespace qb
