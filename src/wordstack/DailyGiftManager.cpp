/*
 * Tracks the day of the last gift as text and decides whether a new one is due. Awake loads the
 * timestamp, and Start, which relies on it, opens the pop-up through showGiftPopup. PickGift then
 * stamps the current day, which makes GiftDue false until the day number grows. Dates are compared
 * as day counts, so month and year ends need no special handling.
 */
#include "wordstack/DailyGiftManager.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "platform/core/Engine.h"
#include "ui/CUtils.h"

namespace qb::wordstack {

namespace {
// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 becomes year 1969, era 4, with doe 135080; 4 * 146097 + 135080 - 719468 is 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
}  // namespace

// Floor rather than truncation, so one second before the epoch is day -1, not day 0.
long long DailyGiftManager::DayNumber(double seconds) { return static_cast<long long>(std::floor(seconds / 86400.0)); }

// Inverts DaysFromCivil: splits off the 400-year era, then the year, then the March-based month,
// where mp 10 and 11 are January and February of the next year.
std::string DailyGiftManager::DayText(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u", y, m, d);
    return buf;
}

long long DailyGiftManager::ParseDay(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    if (std::sscanf(text.c_str(), "%d-%u-%u", &y, &m, &d) != 3 || m < 1 || m > 12 || d < 1 || d > 31) return -1;
    return DaysFromCivil(y, m, d);
}

long long DailyGiftManager::Today() const { return DayNumber(Engine::Get().wallClock().LocalSecondsSince1970()); }

// An unreadable timestamp gives -1 and no gift. A gift stamped on day 100 is followed by the next
// from day 101 on.
bool DailyGiftManager::GiftDue() const {
    const long long last = ParseDay(timestamp);
    return last >= 0 && Today() - last >= 1;
}

Gift DailyGiftManager::PickGift(const std::vector<Gift>& gifts) {
    // Stamped before the list is looked at, so an empty list uses up the day too.
    timestamp = DayText(Today());
    if (gifts.empty()) return {};
    std::uniform_int_distribution<size_t> pick(0, gifts.size() - 1);
    return gifts[pick(CUtils::Random())];
}

void DailyGiftManager::LoadSave(const nlohmann::json& m) {
    if (m.is_object() && m.contains("timestamp") && m["timestamp"].is_string())
        timestamp = m["timestamp"].get<std::string>();
    // Without a usable date the count starts today, so the first gift comes on a later day.
    if (ParseDay(timestamp) < 0) timestamp = DayText(Today());
}

void DailyGiftManager::Awake() {
    instance = this;
    if (SaveManager* s = SaveManager::instance.get()) s->Register(this);
    LoadSave(SaveManager::LoadSave(SaveId()));
}

void DailyGiftManager::Start() {
    if (GiftDue() && showGiftPopup) showGiftPopup();
}

void DailyGiftManager::OnDestroy() {
    // Saves while this object is still registered.
    if (SaveManager* s = SaveManager::instance.get()) {
        s->Save();
        s->Unregister(this);
    }
    if (instance.get() == this) instance = nullptr;
}

}  // namespace qb::wordstack
