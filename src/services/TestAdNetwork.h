#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/AdNetwork.h"

namespace qb {

// A network that plays no advertisement and answers as it is told: it always fills ("fill"),
// never fills ("nofill"), fills but fails to play ("error"), or fills and is closed early
// ("skip"). A shown advertisement reports back `playSeconds` of game time later. Used to try every
// path of the reward sites on a desktop without any real network.
class TestAdNetwork : public AdNetwork {
public:
    enum class Mode { Fill, NoFill, Error, Skip };

    explicit TestAdNetwork(Mode mode = Mode::Fill, std::string name = "test");

    static std::optional<Mode> ParseMode(std::string_view text);
    static const char* ModeName(Mode mode);

    void SetMode(Mode mode);
    Mode mode() const { return mode_; }
    float playSeconds = 0.5f;
    int shows = 0;
    int loads = 0;

    std::string Name() const override { return name_; }
    bool NeedsConnection() const override { return false; }
    bool IsReady(AdFormat format) const override;
    void Load(AdFormat format) override;
    void Show(AdFormat format, Done done) override;
    void Tick(float dt) override;

private:
    bool& ReadyFlag(AdFormat f) { return f == AdFormat::Rewarded ? rewardedReady_ : interstitialReady_; }
    std::string name_;
    Mode mode_;
    bool rewardedReady_ = false;
    bool interstitialReady_ = false;
    struct Playing {
        float left;
        AdOutcome outcome;
        Done done;
    };
    std::vector<Playing> playing_;
};

}  // namespace qb
