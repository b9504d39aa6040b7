#include "rewards/DailyClock.h"

#include <algorithm>
#include <cmath>

#include "ui/CUtils.h"

namespace qb {

std::int64_t DailyClock::ClockReading(double secondsSince1970) {
    if (!std::isfinite(secondsSince1970)) return 0;
    // Far beyond any clock; kept inside what the reading can hold.
    const double whole = std::clamp(std::trunc(secondsSince1970), -9e18, 9e18);
    const float held = static_cast<float>(whole);  // rounds to nearest, ties to even
    return static_cast<std::int64_t>(std::ceil(static_cast<double>(held)));
}

std::int64_t DailyClock::Now() { return ClockReading(CUtils::GetCurrentTime()); }

}  // namespace qb
