#pragma once
#include <vector>

#include "platform/core/Engine.h"
#include "services/AdNetwork.h"

namespace qb {

// The game's own advertising: it always fills and needs no connection. Showing puts the house
// card (cardTemplate, built with the scenes) over the current screen; the card reports how it
// ended. Without a template the show fails.
class HouseAdNetwork : public AdNetwork {
public:
    static inline Prefab cardTemplate;
    static constexpr const char* kName = "house";

    float rewardedSeconds = 5;
    float interstitialSeconds = 3;

    std::string Name() const override { return kName; }
    bool NeedsConnection() const override { return false; }
    bool IsReady(AdFormat) const override { return true; }
    void Load(AdFormat) override {}
    void Show(AdFormat format, Done done) override;
    void Tick(float dt) override;

private:
    std::vector<Done> failed_;
};

}  // namespace qb
