#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Signal.h"
#include "services/AdNetwork.h"

namespace qb {

// The mediation layer over the game's advertising networks: readiness, pre-fetch and showing,
// either through the default network (the first one added) or a named one, and three events
// (rewarded completed, rewarded skipped, interstitial completed) plus one for a failed show,
// each raised with the network's name and the placement's name on the game thread.
class AdMediation {
public:
    static constexpr const char* kDefaultPlacement = "DefaultPlacement";

    Signal<const std::string&, const std::string&> onRewardedAdCompleted;
    Signal<const std::string&, const std::string&> onRewardedAdSkipped;
    Signal<const std::string&, const std::string&> onInterstitialAdCompleted;
    // A show that did not play (format, network, placement).
    Signal<AdFormat, const std::string&, const std::string&> onAdFailed;

    AdNetwork* Add(std::unique_ptr<AdNetwork> network);
    void Clear() { networks_.clear(); }
    AdNetwork* Find(const std::string& name) const;
    AdNetwork* Default() const { return networks_.empty() ? nullptr : networks_.front().get(); }
    std::string DefaultName() const;
    const std::vector<std::unique_ptr<AdNetwork>>& networks() const { return networks_; }

    // An unknown network is never ready; loading or showing through it does nothing.
    bool IsReady(AdFormat format) const;
    bool IsReady(AdFormat format, const std::string& network) const;
    void Load(AdFormat format);
    void Load(AdFormat format, const std::string& network);
    bool Show(AdFormat format);
    bool Show(AdFormat format, const std::string& network);

    void Tick(float dt);

private:
    bool ShowOn(AdNetwork* n, AdFormat format);
    std::vector<std::unique_ptr<AdNetwork>> networks_;
};

}  // namespace qb
