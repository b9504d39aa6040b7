#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb::wordstack {

// The play screen's offer of coins for a rewarded video: the button that offers it and the panel
// that asks before the video plays.
class TapsellRewardAdsWordStack : public Component {
public:
    static inline Handle<TapsellRewardAdsWordStack> instance;
    Handle<GameObject> videoAcceptPanel;
    Handle<GameObject> videoHintButton;

    void HintAdsButton();
    void CloseVideoAcceptPanel();
    void ShowAdsBtn();
    // Watch the video; a watched one pays through VideoAdsPrize.
    void CheshmakShowAds();
    void VideoAdsPrize(bool success);
    void ResetAdsPanel();

    void Awake() override;
    void Start() override { ResetAdsPanel(); }
    void OnDestroy() override;
};

}  // namespace qb::wordstack
