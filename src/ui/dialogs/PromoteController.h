#pragma once
#include <optional>
#include <string>
#include <vector>

namespace qb {

// A cross-promotion record (another app advertised inside the game).
struct PromoteRecord {
    std::string type;
    std::string package;
    std::string picture;
    std::string url;
};

// Promotion source. Records would come from the preference string "promotes", which this game
// never writes, so in practice there is no promotion.
class PromoteController {
public:
    static constexpr const char* kPopupType = "popup";
    // A random record of that type whose app is not installed and whose picture is cached.
    static std::optional<PromoteRecord> GetPromote(const std::string& type);
};

}  // namespace qb
