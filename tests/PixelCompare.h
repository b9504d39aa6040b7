#pragma once
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace qb::test {

// Pixels (0xAARRGGBB) whose colour channels differ by more than `tolerance`: a gradient or an
// edge fringe drawn another way may round differently.
inline int DifferingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance = 2) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int sh = 0; sh < 24; sh += 8)
            if (std::abs(int((a[i] >> sh) & 255) - int((b[i] >> sh) & 255)) > tolerance) {
                ++n;
                break;
            }
    return n;
}

}  // namespace qb::test
