#include "navigation/StarTwinkles.h"

#include <algorithm>
#include <random>

#include "navigation/FlyStarPooler.h"
#include "platform/core/GameObject.h"
#include "ui/CUtils.h"

namespace qb {

void StarTwinkles::Start() { StartRoutine(Run()); }

Routine StarTwinkles::Run() {
    while (true) {
        co_await WaitForSeconds(period);
        Twinkle();
    }
}

void StarTwinkles::Twinkle() {
    FlyStarPooler* pool = FlyStarPooler::instance.get();
    GameObject* star = pool ? pool->GetPooledObject() : nullptr;
    if (!star) return;
    const Rect r = transform().WorldRect();
    std::uniform_real_distribution<float> u(0.f, 1.f);
    // A spot of the band along the rect's edge, each edge as likely as its length.
    const float b = std::min({band, r.w / 2, r.h / 2});
    const float along = u(CUtils::Random()) * 2 * (r.w + r.h), in = u(CUtils::Random()) * b;
    Vec2 at;
    if (along < r.w)
        at = {r.x + along, r.y + in};  // bottom
    else if (along < 2 * r.w)
        at = {r.x + along - r.w, r.y + r.h - in};  // top
    else if (along < 2 * r.w + r.h)
        at = {r.x + in, r.y + along - 2 * r.w};  // left
    else
        at = {r.x + r.w - in, r.y + along - 2 * r.w - r.h};  // right
    star->SetActive(false);                                  // a star taken mid-twinkle starts again
    star->transform.SetPosition({at.x, at.y, 0});
    star->SetActive(true);
}

}  // namespace qb
