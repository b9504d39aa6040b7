#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

namespace qb {

class Text;

// A small pop-up that shows a plus sign and an amount of coins for five seconds, then removes
// itself. Also holds the flag that lets only one reward box be opened.
class RewardDialogController : public Component {
public:
    static inline Handle<RewardDialogController> instance;
    static constexpr float kShowSeconds = 5;
    // The pop-up's template (its own canvas with the amount display); set by the scene data.
    static inline Prefab popupTemplate;
    // Shared with the reward boxes: one box only.
    static inline bool prizeBtnPressed = false;

    Handle<GameObject> rewardMountObj;
    Handle<Text> rewardText;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void ShowPrize(int rewardMount);
    void HideDailyReward();

    // Makes a pop-up from the template and shows `amount` on it; nothing without a template.
    static RewardDialogController* Show(int amount);
};

}  // namespace qb
