/*
 * Swaps the map's background parts as the camera height changes. StateFor turns the height into a
 * state, and Update calls Apply when that state differs from the current one. Apply gathers the
 * tagged parts from the loaded scenes, destroys those no longer wanted and creates the missing
 * ones. Parts are recognised by tag and name, so both must be set on new instances.
 */
#include "navigation/MapSpriteController.h"

#include "platform/core/Scene.h"

namespace qb {

// A height equal to a pivot belongs to the band above it. With pivots 0, 10, 20 and so on, 15
// fails the test against 10 and passes against 20, giving State2. From p[6] up the result is
// State7. Fewer than seven pivots leave the state unchanged.
MapSpriteController::MapState MapSpriteController::StateFor(float y, const std::vector<float>& p, MapState current) {
    if (p.size() < 7 || y < p[0]) return current;
    for (int k = 1; k <= 6; ++k)
        if (y < p[static_cast<size_t>(k)]) return static_cast<MapState>(k - 1);
    return MapState::State7;
}

// Applies even when the state is unchanged, because Update acts on changes alone and would never
// create the first parts.
void MapSpriteController::OnEnable() {
    float y = camera ? camera->transform.position().y : 0;
    curMapState = StateFor(y, mapPivots, curMapState);
    Apply(curMapState);
}

void MapSpriteController::Update() {
    float y = camera ? camera->transform.position().y : 0;
    MapState next = StateFor(y, mapPivots, curMapState);
    if (next == curMapState) return;
    curMapState = next;
    Apply(next);
}

// Rebuilt from the scenes each time, so parts already placed there are found too. Objects being
// destroyed are skipped, or Ensure would take them for usable parts.
void MapSpriteController::Collect() {
    activeMapParts.clear();
    Engine::Get().scenes().ForEachLoaded([this](Scene& s) {
        s.ForEachObject([this](GameObject& g) {
            if (g.tag == kPartTag && !g.IsDestroying()) activeMapParts.emplace_back(&g);
        });
    });
}

void MapSpriteController::Ensure(int k) {
    if (k < 1 || static_cast<size_t>(k) > mapParts.size()) return;
    std::string name = PartName(k);
    for (auto& h : activeMapParts)
        if (h && h->name == name) return;
    GameObject* part = Engine::Get().Instantiate(mapParts[static_cast<size_t>(k - 1)], partsParent.get());
    if (!part) return;
    // Ensure and Apply look parts up by this exact name; under another one the part would be
    // duplicated or destroyed on the next change.
    part->name = name;
    part->tag = kPartTag;
    part->transform.localPosition = {0, 0, 0};
    part->transform.localRotation = 0;
    activeMapParts.emplace_back(part);
}

void MapSpriteController::Apply(MapState state) {
    Collect();
    int k = static_cast<int>(state) + 1;
    // State4 gives k = 4 and keeps parts 3 and 4. State1 has no part below it, so lo and k are
    // both 1 and the second Ensure finds the part already there.
    int lo = k == 1 ? 1 : k - 1;
    std::string keepA = PartName(lo), keepB = PartName(k);
    for (auto& h : activeMapParts) {
        GameObject* g = h.get();
        if (!g) continue;
        if (g->name.find(keepA) == std::string::npos && g->name.find(keepB) == std::string::npos) {
            Engine::Get().Destroy(g);
            h = nullptr;
        }
    }
    Ensure(lo);
    Ensure(k);
}

}  // namespace qb
