#pragma once
#include <functional>
#include <string>

#include "platform/core/Engine.h"

namespace qb {

class GameObject;
class SpinWheelBase;

// The windows of the daily reward and prizes: the daily-reward window with its prize wheel, the
// spin-wheel window (the same daily wheel, opened away from the map), the update prize, and the
// small "+N" pop-up.
class RewardDialogs {
public:
    // Registers these templates with the dialog catalogue (once, before any scene is built).
    static void Register();
    static GameObject* DailyReward(GameObject* parent);
    static GameObject* SpinWheelWindow(GameObject* parent);
    static GameObject* UpdatePrize(GameObject* parent);
    static GameObject* RewardPopup(GameObject* parent);
    // The wheel itself (frame, turning face, lights when asked, pointer) centred at `pos` in `parent`;
    // returns the turning face's object.
    static GameObject* MakeWheel(GameObject* parent, float diameter, Vec2 pos, bool lights = true);
    // A round button showing a small wheel, with the badge that pops up while the day's free spin
    // waits (its object is named "DailySpinAlert", the badge "AlertBadge").
    static GameObject* MakeWheelButton(GameObject* parent, const std::string& name, float size, Vec2 pos,
                                       std::function<void()> onTap);
    // The badge alone, `badge` units wide at `pos` on a button (the home screen's way to the map).
    static GameObject* AddDailySpinBadge(GameObject* button, float badge, Vec2 pos);
};

}  // namespace qb
