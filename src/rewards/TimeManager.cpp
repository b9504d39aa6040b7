/*
 * Fetches the server's date and time and stores them as text, shifted by the engine's clock
 * offset. StartScene launches getTime, which waits for the request, passes the body to Apply and
 * then tells the listeners of onFetched. One instance is shared through sharedInstance, and a
 * failed request never reaches Apply.
 */
#include "rewards/TimeManager.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/net/HttpRequest.h"
#include "services/OnlineSettings.h"

namespace qb {

namespace {
// "HH:MM:SS" (hours may pass 23 in a badly made answer) to seconds of the day; -1 if not a time.
long ParseTimeOfDay(const std::string& t) {
    int h = 0, m = 0, s = 0;
    char c1 = 0, c2 = 0;
    // The separators are read as characters and checked afterwards, and all five fields must be
    // present, so "13:05" is refused.
    if (std::sscanf(t.c_str(), "%d%c%d%c%d", &h, &c1, &m, &c2, &s) != 5 || c1 != ':' || c2 != ':') return -1;
    if (h < 0 || m < 0 || m > 59 || s < 0 || s > 60) return -1;
    return h * 3600L + m * 60L + s;
}

// A "YYYY-MM-DD" date moved by whole days; other date texts are kept as they are.
std::string MoveDate(const std::string& date, long days) {
    int y = 0, mo = 0, d = 0;
    char c1 = 0, c2 = 0;
    if (days == 0 || std::sscanf(date.c_str(), "%d%c%d%c%d", &y, &c1, &mo, &c2, &d) != 5 || c1 != '-' || c2 != '-')
        return date;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    // The day may run past the month's end, because timegm carries it over: 2026-12-31 plus one
    // day is day 32, which comes back as 2027-01-01.
    tm.tm_mday = d + static_cast<int>(days);
    tm.tm_hour = 12;
    const std::time_t t = timegm(&tm);
    std::tm out{};
    if (!gmtime_r(&t, &out)) return date;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", out.tm_year + 1900, out.tm_mon + 1, out.tm_mday);
    return buf;
}
}  // namespace

void TimeManager::Awake() {
    // The first instance stays; a later one destroys its own object.
    if (sharedInstance && sharedInstance.get() != this) {
        Engine::Get().Destroy(gameObject());
        return;
    }
    sharedInstance = this;
}

void TimeManager::OnDestroy() {
    // A duplicate being destroyed must not clear the handle to the instance that stays.
    if (sharedInstance.get() == this) sharedInstance = nullptr;
}

void TimeManager::StartScene() { StartRoutine(getTime()); }

bool TimeManager::Apply(const std::string& text, double offsetSeconds) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) return false;
    const auto end = text.find('/', slash + 1);
    std::string date = text.substr(0, slash);
    // The time ends at a second slash if there is one, and whatever follows is left out. Trailing
    // line ends and spaces are trimmed next, so a body of only "date/" plus a newline counts as
    // having no time.
    std::string time = text.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1);
    while (!time.empty() && (time.back() == '\n' || time.back() == '\r' || time.back() == ' ')) time.pop_back();
    if (time.empty()) return false;
    timeData = text;
    const long seconds = ParseTimeOfDay(time);
    const long offset = static_cast<long>(std::llround(offsetSeconds));
    // A time that does not parse is kept as received, unshifted, and Apply still succeeds.
    if (seconds >= 0 && offset != 0) {
        const long moved = seconds + offset;
        // Floor, not truncation, handles a move into the day before: 00:30:00 with -3600 gives
        // -1800, so days is -1 and inDay 84600, which prints 23:30:00.
        const long days = static_cast<long>(std::floor(static_cast<double>(moved) / 86400.0));
        const long inDay = moved - days * 86400;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", inDay / 3600, inDay / 60 % 60, inDay % 60);
        time = buf;
        date = MoveDate(date, days);
    }
    currentDate = date;
    currentTime = time;
    return true;
}

Routine TimeManager::getTime() {
    fetching = true;
    const std::string address = url.empty() ? OnlineSettings::TimeUrl() : url;
    auto request = HttpRequest::Get(address, timeoutSeconds);
    co_await WaitUntil([request] { return request->done(); });
    const double offset = Engine::Get().wallClock().OffsetSeconds();
    lastFetchOk = request->ok() && Apply(request->body, offset);
    if (!lastFetchOk)
        Log::Warning("Server time not available from " + address +
                     (request->error.empty() ? "" : " (" + request->error + ")"));
    fetching = false;
    // Emitted last, so listeners already see the new texts, lastFetchOk set and fetching cleared.
    onFetched.Emit(lastFetchOk);
}

}  // namespace qb
