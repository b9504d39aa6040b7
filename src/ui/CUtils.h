#pragma once
#include <charconv>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Routine.h"

namespace qb {

// A picture cut from a texture: what CreateSprite makes and image widgets can show.
struct Sprite {
    std::string texture;  // texture cache name ("gen:..." or asset path)
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
};

// The game's toolbox of static helpers: action times, stored flags and counters, store links,
// list and text helpers, geometry, cached pictures and scene loading.
class Component;

class CUtils {
public:
    // --- action times (seconds since 1970 on the local wall clock) ---
    static double GetCurrentTime();
    static double GetCurrentTimeInDays() { return GetCurrentTime() / 86400.0; }
    static double GetCurrentTimeInMills() { return GetCurrentTime() * 1000.0; }
    static void SetActionTime(const std::string& action);
    static void SetActionTime(const std::string& action, double time);
    static double GetActionTime(const std::string& action);
    static double GetActionDeltaTime(const std::string& action);
    static bool IsActionAvailable(const std::string& action, int time, bool availableFirstTime = true);

    // --- stored flags and counters ---
    static void SetRateGame();
    static bool IsGameRated();
    static void SetLoggedInFb();
    static bool IsLoggedInFb();
    static void SetBuyItem();
    static bool IsBuyItem();
    static void SetRemoveAds(bool value);
    static bool IsAdsRemoved();
    static void SetInitGame();
    static bool IsGameInitialzied();
    static void SetLikeFbPage(const std::string& id);
    static bool IsLikedFbPage(const std::string& id);
    static void SetAndroidVersion(const std::string& version);
    static std::string GetAndroidVersion();
    static void SetIOSVersion(const std::string& version);
    static std::string GetIOSVersion();
    static void SetWindowsPhoneVersion(const std::string& version);
    static std::string GetWindowsPhoneVersion();
    static void SetVersionCode(int versionCode);
    static int GetVersionCode();
    static void SetNumofEnterScene(const std::string& sceneName, int value);
    static int GetNumofEnterScene(const std::string& sceneName);
    static int IncreaseNumofEnterScene(const std::string& sceneName);
    // The keys above that the game reads as it opens on `firstScene` (the version strings and the
    // scene's visit count), so that their cipher keys can be made ready before they are needed.
    static std::vector<std::string> KeysReadAtStart(const std::string& firstScene);
    static void SetAutoSigninGPS(int value);
    static int GetAutoSigninGPS();

    // --- store and links ---
    static std::string StorePageUrl(const std::string& packageId);
    static void OpenStore();
    static void OpenStore(const std::string& id);
    static void RateGame();
    static void LikeFacebookPage(const std::string& faceID);
    static bool IsAppInstalled(const std::string&) { return false; }

    // --- advertising hook ---
    static void ShowInterstitialAd();

    // --- lists and text ---
    template <class T>
    static std::vector<T> BuildListFromString(std::string_view values, char split);
    template <class C>
    static std::string BuildStringFromCollection(const C& values, char split);
    static std::vector<std::string> SeparateLines(std::string_view lines);
    template <class T>
    static const T& GetRandom(const std::vector<T>& arr);
    static std::mt19937& Random();

    // --- connectivity ---
    // The well-known page both checks request (the game server's status page by default).
    static inline std::string connectionCheckUrl;
    // Requests the page on `behaviour` and calls the listener with 0 (connected), 1 (the request
    // failed) or 2 (the answer was empty).
    static void CheckConnection(Component* behaviour, std::function<void(int)> connectionListener);
    // Calls `onDisconnected` only after two failed requests in a row, 2 s of game time apart.
    static void CheckDisconnection(Component* behaviour, std::function<void()> onDisconnected);

    // --- geometry ---
    static Vec3 GetMiddlePoint(Vec3 begin, Vec3 end, float delta);
    static bool EqualVector3(Vec3 a, Vec3 b) { return (a - b).SqrMagnitude() <= 1e-7f; }

    // --- resources, files and pictures ---
    static std::optional<std::string> ReadFileContent(const std::string& path);
    static std::filesystem::path GetLocalPath(const std::string& url);
    static bool IsCacheExists(const std::string& url);
    using TextureCallback = std::function<void(const Sprite& texture)>;
    static bool LoadFromLocal(const TextureCallback& callback, const std::filesystem::path& localPath, int width,
                              int height);
    static Routine LoadPicture(std::string url, TextureCallback callback, int width, int height, bool useCached);
    static Routine CachePicture(std::string url, std::function<void(bool)> result);
    static Sprite CreateSprite(const std::string& texture, int width, int height);

    // --- scenes ---
    // With the fader: fade out through the screen fader, then load; without it (or when no fader
    // exists): load at once, replacing the active scene.
    static void LoadScene(int sceneIndex, bool useScreenFader);
    // The fade that covers a scene switch; the persistent fader registers itself here. It takes the
    // target scene and runs the switch behind the fade.
    static inline std::function<void(int)> sceneFader;
    static void ReloadScene(bool useScreenFader);
};

template <class T>
std::vector<T> CUtils::BuildListFromString(std::string_view values, char split) {
    std::vector<T> out;
    if (values.empty()) return out;
    size_t pos = 0;
    while (pos <= values.size()) {
        size_t next = values.find(split, pos);
        std::string_view piece =
            values.substr(pos, next == std::string_view::npos ? std::string_view::npos : next - pos);
        if (!piece.empty()) {
            if constexpr (std::is_arithmetic_v<T>) {
                T v{};
                auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
                if (ec != std::errc() || p != piece.data() + piece.size())
                    throw std::invalid_argument("not a number: " + std::string(piece));
                out.push_back(v);
            } else {
                out.push_back(T(piece));
            }
        }
        if (next == std::string_view::npos) break;
        pos = next + 1;
    }
    return out;
}

template <class C>
std::string CUtils::BuildStringFromCollection(const C& values, char split) {
    std::ostringstream out;
    bool first = true;
    for (const auto& v : values) {
        if (!first) out << split;
        out << v;
        first = false;
    }
    return out.str();
}

template <class T>
const T& CUtils::GetRandom(const std::vector<T>& arr) {
    if (arr.empty()) throw std::out_of_range("GetRandom of an empty list");
    std::uniform_int_distribution<size_t> pick(0, arr.size() - 1);
    return arr[pick(Random())];
}

}  // namespace qb
