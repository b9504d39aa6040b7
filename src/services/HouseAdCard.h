#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "services/AdNetwork.h"

namespace qb {

class CanvasGroup;
class GameObject;
class Text;
class Transform;

// The full-screen card of the house network: slides about the game's own modes and features
// that cross-fade in turn, a pulsing badge and a countdown bar. A rewarded card is watched once
// the countdown has run out and the player takes the reward; skipping before that, or the card
// going away with its scene, counts as not watched. An interstitial card only closes.
class HouseAdCard : public Component {
public:
    float seconds = 5;
    float slideSeconds = 2.2f;
    AdFormat format = AdFormat::Rewarded;
    AdNetwork::Done done;

    Handle<Text> countdownText;
    Handle<GameObject> countdownDisc;
    Handle<Text> claimText;
    // The bar that grows from the right edge (the reading side) of its track as the card plays.
    Handle<GameObject> progressBar;
    float barWidth = 0;
    float barRight = 0;
    Handle<GameObject> skipButton;
    Handle<GameObject> claimButton;
    std::vector<Handle<GameObject>> pulses;
    std::vector<Handle<CanvasGroup>> slides;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Skip();
    void Claim();
    float elapsed() const { return elapsed_; }
    bool finished() const { return finished_; }

private:
    void Finish(AdOutcome outcome);
    void Refresh();
    float elapsed_ = 0;
    int shownSecond_ = -1;
    bool finished_ = false;
};

}  // namespace qb
