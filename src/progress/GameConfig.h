#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qb {

// Ad unit identifiers of the configuration record (not read by the game).
struct Admob {
    std::string androidInterstitial;
    std::string iosInterstitial;
    std::string androidBanner;
    std::string iosBanner;
    std::string androidRewarded;
    std::string iosRewarded;
    bool operator==(const Admob&) const = default;
};

// The configuration record; field names are its JSON keys.
struct GameConfig {
    Admob admob;
    int adPeriod = 0;
    int rewardedVideoPeriod = 0;
    int rewardedVideoAmount = 0;
    std::string androidPackageID;
    std::string iosAppID;
    std::string macAppID;
    std::string facebookPageID;
    bool enableFacebookFeatures = false;
    int fontSizeInDiskSelectLevel = 0;
    int fontSizeInDiskMainScene = 0;
    int fontSizeInCellMainScene = 0;

    bool operator==(const GameConfig&) const = default;

    // Parses a JSON object. Absent keys (and keys of the wrong type) keep the field's default: 0,
    // false or empty. Text that is not JSON, or JSON that is not an object, gives nothing.
    static std::optional<GameConfig> FromJson(std::string_view text);
    std::string ToJson() const;
};

}  // namespace qb
