/*
 * Waits 4 s, then brings out a fish every `period` seconds for as long as the routine runs.
 * `mActual` remembers the current fish so that the next round can put it away.
 */
#include "navigation/FishSpawnController.h"

#include <random>

#include "navigation/FishPooler.h"
#include "ui/CUtils.h"

namespace qb {

void FishSpawnController::Start() {
    period = std::uniform_int_distribution<int>(8, 19)(CUtils::Random());
    StartRoutine(Run());
}

Routine FishSpawnController::Run() {
    co_await WaitForSeconds(4.0);
    while (true) {
        SpawnFish();
        co_await WaitForSeconds(period);
    }
}

void FishSpawnController::SpawnFish() {
    // Both ends are included: 6 to 10 is left (5 of 11), 0 to 5 right (6 of 11).
    int r = std::uniform_int_distribution<int>(0, 10)(CUtils::Random());
    // Put away before the pool is asked. If the pool gives nothing, no fish swims until the next
    // round.
    if (GameObject* old = mActual.get()) old->SetActive(false);
    FishPooler* pool = FishPooler::instance.get();
    GameObject* fish = pool ? pool->GetPooledObject() : nullptr;
    if (!fish) return;
    GameObject* spawn = r > 5 ? leftFishSpawn.get() : rightFishSpawn.get();
    if (spawn) {
        fish->transform.SetPosition(spawn->transform.position());
        fish->transform.localRotation = spawn->transform.localRotation;
    }
    fish->SetActive(true);
    mActual = fish;
}

}  // namespace qb
