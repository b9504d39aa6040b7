/*
 * Spins the lamps around a centre until one is clicked, then runs a chain of steps: two flights, a
 * reveal and two timed waits before scene 1 loads. Update drives both the spin and the flight.
 * There is one flight slot, and the callback of a finished flight starts the next step, so steps
 * must follow one another and not overlap. canRotate also tells whether a pick is still open.
 */
#include "navigation/PrizeChanceCircle.h"

#include <cmath>

#include "platform/Math.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/CExtension.h"
#include "ui/CUtils.h"
#include "ui/Sound.h"
#include "ui/Timer.h"

namespace qb {

namespace {
Vec2 Pos(GameObject* g) { return g->transform.anchoredPosition; }
// The effect is made a sibling of `at`, so the copied anchored position is measured under the same
// parent. Without a prefab, a target or a parent nothing is spawned.
void Spawn(const Prefab& fx, GameObject* at) {
    if (!fx || !at || !at->parent()) return;
    if (GameObject* f = fx(at->parent())) {
        f->transform.anchoredPosition = Pos(at);
        f->SetActive(true);
    }
}
}  // namespace

void PrizeChanceCircle::Start() {
    canRotate = true;
    if (GameObject* s = genieLampShow.get()) s->SetActive(false);
}

void PrizeChanceCircle::Update() {
    if (canRotate)
        if (GameObject* c = centerPoint.get()) {
            Vec2 centre = Pos(c);
            // The angle is per call and not scaled by frame time: 1.2 degrees is about 0.021
            // radians, so a full turn takes 300 frames.
            float a = rotateSpeed * kPi / 180.0f, cs = std::cos(a), sn = std::sin(a);
            for (auto& h : genieLamp)
                if (GameObject* lamp = h.get()) {
                    Vec2 p = Pos(lamp);
                    float dx = p.x - centre.x, dy = p.y - centre.y;
                    lamp->transform.anchoredPosition = {centre.x + dx * cs - dy * sn, centre.y + dx * sn + dy * cs};
                }
        }
    if (!flying_) return;
    GameObject* g = flight_.obj.get();
    if (!g) {
        // The flying object is gone, so the flight ends without calling done.
        flying_ = false;
        return;
    }
    Vec2 target = flight_.path[flight_.leg], at = Pos(g);
    float dx = target.x - at.x, dy = target.y - at.y;
    float len = std::sqrt(dx * dx + dy * dy);
    // With no more than one step left the object lands exactly on the target. This prevents
    // overshoot and keeps a zero length out of the division below.
    if (len <= flight_.speed) {
        g->transform.anchoredPosition = target;
        // After the first leg the count is 1 of 2 and the flight goes on next frame; after the
        // second it is 2 and the flight is over.
        if (++flight_.leg < flight_.path.size()) return;
        // Cleared before done runs, with the callback moved out first, because done may call Fly,
        // which refills flight_ and sets flying_ again.
        flying_ = false;
        if (auto done = std::move(flight_.done)) done();
        return;
    }
    float k = flight_.speed / len;
    g->transform.anchoredPosition = {at.x + dx * k, at.y + dy * k};
}

void PrizeChanceCircle::Fly(GameObject* obj, Vec2 to, float speed, std::function<void()> done) {
    Vec2 from = Pos(obj);
    Vec2 mid = CUtils::GetMiddlePoint(Vec3(from), Vec3(to), 0.5f).xy();
    flight_ = {Handle<GameObject>(obj), {mid, to}, speed, 0, std::move(done)};
    flying_ = true;
}

void PrizeChanceCircle::GenieBtnClick(int b) {
    if (!canRotate || b < 0 || static_cast<size_t>(b) >= genieLamp.size()) return;
    // Stops the spin and shuts out further clicks, so only one lamp can be picked.
    canRotate = false;
    if (Sound* s = Sound::instance.get()) s->PlayButton();
    for (size_t i = 0; i < genieLamp.size(); ++i) {
        GameObject* lamp = genieLamp[i].get();
        if (!lamp || static_cast<int>(i) == b) continue;
        Spawn(genieLampDestroyFx, lamp);
        lamp->SetActive(false);
    }
    GameObject* chosen = genieLamp[static_cast<size_t>(b)].get();
    if (!chosen) return;
    if (Button* btn = chosen->GetComponent<Button>()) btn->interactable = false;
    selectedGenieObj = chosen;
    GameObject* centre = centerPoint.get();
    if (GameObject* fx = centerFx.get()) fx->SetActive(true);
    Handle<PrizeChanceCircle> self(this);
    // Without a centre object the lamp heads for (0, 0). The handle turns the callback into a
    // no-op if this component is gone by then.
    Fly(chosen, centre ? Pos(centre) : Vec2{0, 0}, 15, [self] {
        if (auto* p = self.get()) p->OnSelectedGenieLamMoveComplete();
    });
}

void PrizeChanceCircle::OnSelectedGenieLamMoveComplete() {
    // The lamp rides on the centre effect to the show point.
    GameObject* lamp = selectedGenieObj.get();
    GameObject* show = genieShowPoint.get();
    if (!lamp || !show) return;
    if (GameObject* fx = centerFx.get()) fx->transform.anchoredPosition = Pos(lamp);
    Handle<PrizeChanceCircle> self(this);
    Fly(lamp, Pos(show), 20, [self] {
        if (auto* p = self.get()) p->OnCenterFxMoveComplete();
    });
}

void PrizeChanceCircle::OnCenterFxMoveComplete() {
    GameObject* show = genieShowPoint.get();
    Spawn(magicBlueFx, show);
    // The flown lamp is replaced by genieLampShow, placed at the same show point.
    if (GameObject* lamp = selectedGenieObj.get()) Engine::Get().Destroy(lamp);
    selectedGenieObj = nullptr;
    if (GameObject* fx = centerFx.get()) fx->SetActive(false);
    if (GameObject* s = genieLampShow.get()) {
        if (show) s->transform.anchoredPosition = Pos(show);
        s->SetActive(true);
    }
    CExtension::SetText(prizeText.get(), prizeLine);
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::Win, 1.0f);
    // The particles come 8 seconds after the reveal and the scene change 6 seconds later, 14 in
    // all.
    Timer::Schedule(this, kRevealSeconds, [this] { WinParticle(); });
}

void PrizeChanceCircle::WinParticle() {
    Spawn(winParticle, winParticlePoint.get());
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::coinCollect, 1.0f);
    Timer::Schedule(this, kParticleSeconds, [this] { GoToIntroScene(); });
}

void PrizeChanceCircle::GoToIntroScene() { CUtils::LoadScene(1, true); }

}  // namespace qb
