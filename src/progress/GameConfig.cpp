/*
 * Turns a JSON object into a GameConfig and back, accepting partial input. FromJson starts from a
 * default record and passes its fields to the Read overloads, which overwrite a field when its
 * type check passes and otherwise leave it without reporting an error. ToJson writes the whole
 * record, so reading its text back gives an equal one. Both methods spell out the keys, so a new
 * field must be added to both under the same name.
 */
#include "progress/GameConfig.h"

#include <nlohmann/json.hpp>

namespace qb {

namespace {

using nlohmann::json;

// The type of out selects the overload; non-const references allow no conversion, so an int field
// cannot land in the string or bool version.
void Read(const json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}

// The value goes through long long so its range can be tested before narrowing: 3000000000 fits
// there but exceeds INT32_MAX, so out keeps its value. A number written as 2.0 is floating point
// and stops at the type test.
void Read(const json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return;
    const auto v = it->get<long long>();
    if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int>(v);
}

// A 1 or a quoted "true" is not a JSON boolean and leaves out unchanged.
void Read(const json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_boolean()) out = it->get<bool>();
}

}  // namespace

std::optional<GameConfig> GameConfig::FromJson(std::string_view text) {
    // The last argument turns parse exceptions off, so bad text yields a discarded value for the
    // check below.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    GameConfig c;
    if (auto it = j.find("admob"); it != j.end() && it->is_object()) {
        Read(*it, "androidInterstitial", c.admob.androidInterstitial);
        Read(*it, "iosInterstitial", c.admob.iosInterstitial);
        Read(*it, "androidBanner", c.admob.androidBanner);
        Read(*it, "iosBanner", c.admob.iosBanner);
        Read(*it, "androidRewarded", c.admob.androidRewarded);
        Read(*it, "iosRewarded", c.admob.iosRewarded);
    }
    Read(j, "adPeriod", c.adPeriod);
    Read(j, "rewardedVideoPeriod", c.rewardedVideoPeriod);
    Read(j, "rewardedVideoAmount", c.rewardedVideoAmount);
    Read(j, "androidPackageID", c.androidPackageID);
    Read(j, "iosAppID", c.iosAppID);
    Read(j, "macAppID", c.macAppID);
    Read(j, "facebookPageID", c.facebookPageID);
    Read(j, "enableFacebookFeatures", c.enableFacebookFeatures);
    Read(j, "fontSizeInDiskSelectLevel", c.fontSizeInDiskSelectLevel);
    Read(j, "fontSizeInDiskMainScene", c.fontSizeInDiskMainScene);
    Read(j, "fontSizeInCellMainScene", c.fontSizeInCellMainScene);
    return c;
}

std::string GameConfig::ToJson() const {
    json j = {
        {"admob",
         {{"androidInterstitial", admob.androidInterstitial},
          {"iosInterstitial", admob.iosInterstitial},
          {"androidBanner", admob.androidBanner},
          {"iosBanner", admob.iosBanner},
          {"androidRewarded", admob.androidRewarded},
          {"iosRewarded", admob.iosRewarded}}},
        {"adPeriod", adPeriod},
        {"rewardedVideoPeriod", rewardedVideoPeriod},
        {"rewardedVideoAmount", rewardedVideoAmount},
        {"androidPackageID", androidPackageID},
        {"iosAppID", iosAppID},
        {"macAppID", macAppID},
        {"facebookPageID", facebookPageID},
        {"enableFacebookFeatures", enableFacebookFeatures},
        {"fontSizeInDiskSelectLevel", fontSizeInDiskSelectLevel},
        {"fontSizeInDiskMainScene", fontSizeInDiskMainScene},
        {"fontSizeInCellMainScene", fontSizeInCellMainScene},
    };
    // Keys come out sorted by name, not in the order listed above, and dump throws if a string is
    // not valid UTF-8.
    return j.dump();
}

}  // namespace qb
