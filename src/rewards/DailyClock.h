#pragma once
#include <cstdint>

namespace qb {

// The clock as the daily reward reads it (the device's local calendar clock): whole seconds, held
// in a single-precision float (so between 2004 and 2038 a multiple of 128 s) and rounded up. The
// claim and the check take the same reading. It never wraps: past 2038 it keeps counting up.
class DailyClock {
public:
    static std::int64_t ClockReading(double secondsSince1970);
    static std::int64_t Now();
};

}  // namespace qb
