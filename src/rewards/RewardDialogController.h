#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

namespace qb {

class RewardBox;
class Text;

// A small pop-up that shows a plus sign and an amount of coins for five seconds, then removes
// itself. After the day's spin it first offers reward boxes: the player opens one (only one; the
// shared flag), its prize is paid, and the amount shows.
class RewardDialogController : public Component {
public:
    static inline Handle<RewardDialogController> instance;
    static constexpr float kShowSeconds = 5;
    // The pop-up's template (its own canvas with the amount display and the boxes); set by the
    // scene data.
    static inline Prefab popupTemplate;
    // Shared with the reward boxes: one box only.
    static inline bool prizeBtnPressed = false;
    // A box waits to be opened (set with the daily spin's payment, cleared with the box's).
    static constexpr const char* kBoxDueKey = "RewardBoxDue";
    // What a box can hold.
    static constexpr std::array<int, 4> kBoxPrizes{10, 20, 30, 50};

    Handle<GameObject> rewardMountObj;
    Handle<Text> rewardText;
    // The box choice (title, boxes and the "later" button); hidden when only an amount is shown.
    Handle<GameObject> boxesObj;
    std::vector<Handle<RewardBox>> boxes;
    Handle<GameObject> laterButton;
    // Where the amount shows when it follows a box.
    Vec2 amountUnderBoxes{0, -250};
    // What the opened box paid (0 until one opens, or when the coin check withheld it).
    int boxPrize = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void ShowPrize(int rewardMount);
    void HideDailyReward();

    // Makes a pop-up from the template and shows `amount` on it; nothing without a template.
    static RewardDialogController* Show(int amount);

    static bool BoxesDue();
    // Called inside the daily spin's save batch, so the offer and the spin land together.
    static void SetBoxesDue(bool due);
    // Makes a pop-up offering the boxes when one is due and none is showing yet.
    static RewardDialogController* OfferBoxes();
    // The prize in box `index` for the claim of `claimTime`: fixed per day, so a box opened again
    // after a cut-off holds the same.
    static int BoxPrize(std::int64_t claimTime, int index);

    // The opened box pays: coins (with the coin check) and the offer's end in one save.
    void OnBoxOpened(RewardBox& box);
    // "Later": the pop-up goes; the offer stays for the next visit to the map.
    void Later();
    // The back key puts the boxes off too. While they are offered (and in the frame the key put
    // them off) the screen's own back key leaves it alone.
    static bool TakesBackKey();

private:
    bool Offering() const;
    static inline std::uint64_t backTakenFrame_ = ~0ULL;
};

}  // namespace qb
