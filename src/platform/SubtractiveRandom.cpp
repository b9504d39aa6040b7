/*
 * Fills a table of 55 numbers from a seed, then draws by subtracting one entry from another and
 * storing the result back in the table. Next scales what Sample returns, so both advance the same
 * sequence, and an extra call to either shifts every later result.
 */
#include "platform/SubtractiveRandom.h"

#include <limits>
#include <random>
#include <stdexcept>

namespace qb {

namespace {
constexpr int32_t kMBig = std::numeric_limits<int32_t>::max();  // 2147483647
constexpr int32_t kMSeed = 161803398;

// 32-bit subtraction that wraps on overflow like the reference arithmetic does,
// computed in unsigned arithmetic to stay defined.
int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
}  // namespace

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
    // The lowest int32 value has no positive counterpart, so it becomes kMBig instead of
    // overflowing on negation.
    const int32_t subtraction = (seed == std::numeric_limits<int32_t>::min()) ? kMBig : (seed < 0 ? -seed : seed);
    int32_t mj = kMSeed - subtraction;
    seedArray_[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1 to 54 reaches each slot from 1 to 54 once; slot 0
        // stays unused.
        const int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk = static_cast<int32_t>(static_cast<uint32_t>(mk) + kMBig);
        mj = seedArray_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            seedArray_[i] = WrapSub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
            if (seedArray_[i] < 0) seedArray_[i] = static_cast<int32_t>(static_cast<uint32_t>(seedArray_[i]) + kMBig);
        }
    }
}

SubtractiveRandom::SubtractiveRandom() : SubtractiveRandom(static_cast<int32_t>(std::random_device{}() & 0x7FFFFFFF)) {}

int32_t SubtractiveRandom::Sample() {
    if (++inext_ >= 56) inext_ = 1;
    if (++inextp_ >= 56) inextp_ = 1;
    int32_t r = WrapSub(seedArray_[inext_], seedArray_[inextp_]);
    // Keeps the sample below kMBig, so the fraction in Next stays under 1.
    if (r == kMBig) r = kMBig - 1;
    if (r < 0) r = static_cast<int32_t>(static_cast<uint32_t>(r) + kMBig);
    seedArray_[inext_] = r;
    return r;
}

int32_t SubtractiveRandom::Next(int32_t maxExclusive) {
    if (maxExclusive < 0) throw std::out_of_range("SubtractiveRandom::Next: negative bound");
    return static_cast<int32_t>(Sample() * (1.0 / kMBig) * maxExclusive);
}

}  // namespace qb
