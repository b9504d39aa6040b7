#pragma once
#include "rewards/SpinWheelBase.h"

namespace qb {

// The wheel that offers only the spin for watching a rewarded video (the spin-wheel window).
class SpinWheel_ : public SpinWheelBase {
public:
    void OnEnable() override;
    void TryAds();
    void SpinAfterAdsComplete(bool result);

protected:
    bool ContinueSpin(bool video) override;
    void Pay(bool video) override;
};

}  // namespace qb
