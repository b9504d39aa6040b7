#pragma once
#include <functional>
#include <string>

namespace qb {

enum class AdFormat { Rewarded, Interstitial };

// How a shown advertisement ended: watched to its reward (or, for an interstitial, closed after
// it played), closed early by the player, or not played at all (network or player error).
enum class AdOutcome { Completed, Skipped, Failed };

// One advertising network behind the mediation layer. A network fills at most one advertisement
// of each format at a time; Show uses it up and reports back exactly once through `done`, always
// later on the game thread (from Tick), never from inside Show.
class AdNetwork {
public:
    using Done = std::function<void(AdOutcome)>;
    virtual ~AdNetwork() = default;

    virtual std::string Name() const = 0;
    // Whether the network needs the device to be online to fill and play.
    virtual bool NeedsConnection() const { return true; }
    virtual bool IsReady(AdFormat format) const = 0;
    virtual void Load(AdFormat format) = 0;
    virtual void Show(AdFormat format, Done done) = 0;
    // Called once a frame with the unscaled frame time.
    virtual void Tick(float /*dt*/) {}
};

}  // namespace qb
