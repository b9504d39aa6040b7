#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qb::bench {

// Pairs of benchmarks whose throughput (items per second) is compared at the end
// of a run: the first against the second.
inline std::vector<std::pair<std::string, std::string>>& Ratios() {
    static std::vector<std::pair<std::string, std::string>> ratios;
    return ratios;
}

inline bool RegisterRatio(std::string numerator, std::string denominator) {
    Ratios().emplace_back(std::move(numerator), std::move(denominator));
    return true;
}

}  // namespace qb::bench
