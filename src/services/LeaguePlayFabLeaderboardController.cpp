/*
 * Fills the league panel on top of the base class: Load signs in and posts the score, fetches the
 * league page, writes tier and time left to the header and hands the rows to ShowRows with a
 * function that picks a row's zone. The text helpers turn seconds into Arabic words, choosing the
 * noun form that the number needs.
 */
#include "services/LeaguePlayFabLeaderboardController.h"

#include <memory>

#include "platform/ui/Text.h"
#include "ui/CExtension.h"

namespace qb {

const std::vector<std::string>& LeaguePlayFabLeaderboardController::TierNames() {
    static const std::vector<std::string> names = {"البرونزي", "الفضي", "الذهبي", "البلاتيني", "الماسي"};
    return names;
}

namespace {
// A count with its Arabic noun: one, two, three to ten (plural), eleven and more (singular).
std::string Count(std::int64_t n, const char* one, const char* two, const char* few, const char* many) {
    if (n == 1) return one;
    if (n == 2) return two;
    if (n >= 3 && n <= 10) return std::to_string(n) + " " + few;
    return std::to_string(n) + " " + many;
}
std::string Days(std::int64_t n) { return Count(n, "يوم", "يومين", "أيام", "يوماً"); }
std::string Hours(std::int64_t n) { return Count(n, "ساعة", "ساعتين", "ساعات", "ساعة"); }
std::string Minutes(std::int64_t n) { return Count(n, "دقيقة", "دقيقتين", "دقائق", "دقيقة"); }
}  // namespace

std::string LeaguePlayFabLeaderboardController::TimeLeftText(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // For example, 93784 seconds give 1 day, 2 hours and 3 minutes; the text then names the day
    // and the hours and drops the minutes.
    std::int64_t days = seconds / 86400, hours = (seconds % 86400) / 3600, minutes = (seconds % 3600) / 60;
    if (days > 0) return hours > 0 ? Days(days) + " و" + Hours(hours) : Days(days);
    if (hours > 0) return minutes > 0 ? Hours(hours) + " و" + Minutes(minutes) : Hours(hours);
    // Less than a minute, or a negative time raised to 0, still reads as one minute.
    return Minutes(std::max<std::int64_t>(minutes, 1));
}

Routine LeaguePlayFabLeaderboardController::Load() {
    auto ok = std::make_shared<bool>(false);
    co_await SignInAndPost(ok);
    // Stays empty both when the sign-in fails and when the fetch brings no page, so one check
    // below covers the two.
    auto page = std::make_shared<std::optional<LeaguePage>>();
    if (*ok) co_await ServerSession::FetchLeague([page](std::optional<LeaguePage> p) { *page = std::move(p); });
    if (!*page) {
        ShowMessage("لا يوجد اتصال بالخادم. تحقق من الشبكة ثم حاول مرة أخرى.");
        co_return;
    }
    const LeaguePage& p = **page;
    const auto& names = TierNames();
    // The tier is clamped to the name list: with five names, 7 becomes index 4 and -1 becomes
    // index 0.
    std::string tier = names[static_cast<size_t>(std::clamp(p.tier, 0, static_cast<int>(names.size()) - 1))];
    CExtension::SetText(headerText.get(), "الدوري " + tier + "، ينتهي بعد " + TimeLeftText(p.secondsLeft));
    std::int64_t up = p.promoteUntil, down = p.demoteFrom;
    // Zone 1 is promotion, 2 demotion, 0 neither. Promotion is tested first and wins if the ranges
    // overlap; a demoteFrom of 0 turns the demotion zone off.
    ShowRows(p.rows, p.me, [up, down](const BoardRow& r) {
        if (r.rank <= up) return 1;
        if (down > 0 && r.rank >= down) return 2;
        return 0;
    });
}

}  // namespace qb
