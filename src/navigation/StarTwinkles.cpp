#include "navigation/StarTwinkles.h"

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
    star->SetActive(false);  // a star taken mid-twinkle starts again
    star->transform.SetPosition({r.x + r.w * u(CUtils::Random()), r.y + r.h * u(CUtils::Random()), 0});
    star->SetActive(true);
}

}  // namespace qb
