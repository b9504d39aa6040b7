#include "platform/core/Clock.h"

#include <ctime>

namespace qb {

double SystemWallClock::LocalSecondsSince1970() {
    // The local wall-clock reading, taken as if it were universal time.
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    double frac = std::chrono::duration<double>(now.time_since_epoch()).count() - static_cast<double>(t);
    return static_cast<double>(timegm(&local)) + frac;
}

}  // namespace qb
