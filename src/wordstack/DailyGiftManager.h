#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "wordstack/ModeSettings.h"
#include "wordstack/SaveManager.h"

namespace qb::wordstack {

// The mode's own daily gift: once a day (counted in UTC days) the gift pop-up opens when the mode
// starts; the gift picked pays the mode's coins.
class DailyGiftManager : public Component, public ISaveable {
public:
    static inline Handle<DailyGiftManager> instance;

    // The UTC day of the last gift ("YYYY-MM-DD"), set to the current day at the first start.
    std::string timestamp;
    std::function<void()> showGiftPopup;

    static long long DayNumber(double secondsSince1970);
    static std::string DayText(long long day);
    static long long ParseDay(const std::string& text);  // -1 when unreadable
    long long Today() const;
    bool GiftDue() const;
    // Picks one of the gifts uniformly and records today; the gift is paid by the caller.
    Gift PickGift(const std::vector<Gift>& gifts);

    std::string SaveId() const override { return "daily_gift_manager"; }
    nlohmann::json Save() override { return {{"timestamp", timestamp}}; }
    void LoadSave(const nlohmann::json& member);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace qb::wordstack
