#pragma once

namespace qb {

// Platform version strings the first scene records.
struct GameVersion {
    static constexpr const char* ANDROID = "1.0.0";
    static constexpr const char* IOS = "1.0";
    static constexpr const char* WP = "1.0.0.0";
};

}  // namespace qb
