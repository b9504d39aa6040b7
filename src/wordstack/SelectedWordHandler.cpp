/*
 * Shows the selected word in a pill and plays its two exits: shrinking away or shaking.
 * SetSelectedLetters makes the pill visible for a non-empty word; FadeOut and StartShake do
 * nothing unless it is active, and both end by hiding it.
 */
#include "wordstack/SelectedWordHandler.h"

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

void SelectedWordHandler::SetSelectedLetters(const std::string& word) {
    GameObject* p = pill.get();
    GameObject* l = label.get();
    if (!p || !l) return;
    // A shrink still running from the last word would otherwise go on and hide the pill under the
    // new one. The scale is reset because the stopped shrink may have left it below full size.
    Tweens().Kill(p);
    p->transform.localScale = Vec3::One();
    p->SetActive(!word.empty());
    if (auto* t = l->GetComponent<Text>()) CExtension::SetText(t, PluginExtension::ToArabicYeh(word));
}

void SelectedWordHandler::FadeOut() {
    GameObject* p = pill.get();
    if (!p || !p->activeSelf()) return;
    // The callback holds a handle, not the raw pointer, as the pill may be gone when the tween
    // ends.
    Handle<GameObject> h(p);
    Tweens().ScaleTo(p, {0.2f, 0.2f, 1}, 0.2f).SetEase(Ease::InQuad).OnComplete([h] {
        if (GameObject* g = h.get()) {
            g->SetActive(false);
            g->transform.localScale = Vec3::One();
        }
    });
}

void SelectedWordHandler::StartShake() {
    GameObject* p = pill.get();
    if (!p || !p->activeSelf()) return;
    const Vec3 base = Vec3(p->transform.LocalOffset());
    Handle<GameObject> h(p);
    Tweens()
        .Value(
            0, 1, 0.45f,
            [h, base](float v) {
                // Swings the pill through four full sine waves whose width fades from 18 to 0, so
                // it ends back at base.x. At v = 1/16 the sine is 1 and the offset is 18 * 15/16,
                // about 16.9.
                if (GameObject* g = h.get())
                    g->transform.SetLocalPosition({base.x + std::sin(v * 8 * 3.14159265f) * 18 * (1 - v), base.y, 0});
            },
            p)
        .SetEase(Ease::Linear)
        .OnComplete([h] {
            if (GameObject* g = h.get()) g->SetActive(false);
        });
}

}  // namespace qb::wordstack
