#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

namespace qb {

// Keeps at most two neighbouring background parts of the tall map alive, chosen by the camera's
// height: parts are made from their templates as the camera nears them and destroyed behind it.
class MapSpriteController : public Component {
public:
    enum class MapState { State1 = 0, State2, State3, State4, State5, State6, State7 };
    static constexpr const char* kPartTag = "mapPart";

    Handle<GameObject> camera;
    std::vector<float> mapPivots;    // 8 camera heights
    std::vector<Prefab> mapParts;    // 7 templates, instances named "Part1(Clone)".."Part7(Clone)"
    Handle<GameObject> partsParent;  // where instances are made
    MapState curMapState = MapState::State1;
    std::vector<Handle<GameObject>> activeMapParts;

    void OnEnable() override;
    void Update() override;

    // The state for a camera height, or `current` below the first pivot.
    static MapState StateFor(float y, const std::vector<float>& pivots, MapState current);
    static std::string PartName(int k) { return "Part" + std::to_string(k) + "(Clone)"; }
    void Apply(MapState state);

private:
    void Collect();
    void Ensure(int k);
};

}  // namespace qb
