#pragma once
#include "rewards/SpinWheelBase.h"

namespace qb {

class Button;

// The daily prize wheel in the daily-reward window. Spin works only while the map has a reward
// ready and the coin check passes; the daily payment records the claim. Afterwards one more spin
// can be had for watching a rewarded video, after which only the continue button remains.
class SpinWheel : public SpinWheelBase {
public:
    static inline Handle<SpinWheel> instance;

    Handle<GameObject> collectPrizeBtn;  // the spin button
    // Shown instead of a working spin button while no reward is ready: when the next one comes.
    Handle<Text> nextSpinText;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void Spin();
    void TryAds();
    void SpinAfterAdsComplete(bool result);

    // Whether the map has a daily reward waiting for this wheel.
    static bool HasReward();

protected:
    bool ContinueSpin(bool video) override;
    void Pay(bool video) override;

private:
    void ShowNextSpinTime();
    int shownSeconds_ = -1;
};

}  // namespace qb
