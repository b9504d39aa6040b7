/*
 * Static helpers that mostly turn small requests into preference entries, opened links, cached
 * files or scene loads. Action times and flags live in the preferences under keys built from
 * names, so a reader and its writer must build the same key. Pictures go from a URL to a plain
 * file name in the data folder, then through decoding into the texture cache, and reach the caller
 * as a Sprite. Network work runs as routines that wait for a request without blocking the frame.
 */
#include "ui/CUtils.h"

#include <SDL.h>

#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/PreferenceDatabase.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/ImageFiles.h"
#include "platform/gfx/TextureCache.h"
#include "platform/net/HttpRequest.h"
#include "platform/render/Renderer2D.h"
#include "platform/system/UrlOpener.h"
#include "progress/CPlayerPrefs.h"
#include "progress/ConfigController.h"
#include "progress/GameDataFile.h"
#include "ui/JobWorker.h"

namespace qb {

// ---------- action times ----------

double CUtils::GetCurrentTime() {
    // The engine's clock comes first, so stored action times and later comparisons follow the same
    // clock while the engine runs.
    if (Engine::Exists()) return Engine::Get().wallClock().LocalSecondsSince1970();
    return SystemWallClock().LocalSecondsSince1970();
}

void CUtils::SetActionTime(const std::string& action) { SetActionTime(action, GetCurrentTime()); }

void CUtils::SetActionTime(const std::string& action, double time) { CPlayerPrefs::SetDouble(action + "_time", time); }

double CUtils::GetActionTime(const std::string& action) { return CPlayerPrefs::GetDouble(action + "_time", 0); }

double CUtils::GetActionDeltaTime(const std::string& action) {
    double t = GetActionTime(action);
    // Zero stands for "never recorded", so an unknown action reports no elapsed time instead of
    // the whole span since 1970.
    return t == 0 ? 0 : GetCurrentTime() - t;
}

// This check does not renew a stored time; the caller must call SetActionTime when the action is
// carried out. With no stored time, the action is either available at once and still unrecorded,
// or the wait starts now and the answer is false.
bool CUtils::IsActionAvailable(const std::string& action, int time, bool availableFirstTime) {
    if (CPlayerPrefs::HasKey(action + "_time")) {
        // The cast drops the fraction: with a time of 60 and an action stored at 1000, the clock
        // at 1059.9 gives 59 and false, and at 1060 gives true.
        int elapsed = static_cast<int>(GetCurrentTime() - GetActionTime(action));
        return elapsed >= time;
    }
    if (availableFirstTime) return true;
    SetActionTime(action);
    return false;
}

// ---------- stored flags and counters ----------

void CUtils::SetRateGame() { CPlayerPrefs::SetBool("rate_game", true); }
bool CUtils::IsGameRated() { return CPlayerPrefs::GetBool("rate_game", false); }
void CUtils::SetLoggedInFb() { CPlayerPrefs::SetBool("logged_in_fb", true); }
bool CUtils::IsLoggedInFb() { return CPlayerPrefs::GetBool("logged_in_fb", false); }
void CUtils::SetBuyItem() { CPlayerPrefs::SetBool("buy_item", true); }
bool CUtils::IsBuyItem() { return CPlayerPrefs::GetBool("buy_item", false); }
// Unlike the other flags in this group, whose setters can only store true, this one can be cleared
// again.
void CUtils::SetRemoveAds(bool value) { CPlayerPrefs::SetBool("remove_ads", value); }
bool CUtils::IsAdsRemoved() { return CPlayerPrefs::GetBool("remove_ads", false); }
void CUtils::SetInitGame() { CPlayerPrefs::SetBool("init_game", true); }
bool CUtils::IsGameInitialzied() { return CPlayerPrefs::GetBool("init_game", false); }
void CUtils::SetLikeFbPage(const std::string& id) { CPlayerPrefs::SetBool("like_page_" + id, true); }
bool CUtils::IsLikedFbPage(const std::string& id) { return CPlayerPrefs::GetBool("like_page_" + id, false); }
void CUtils::SetAndroidVersion(const std::string& v) { CPlayerPrefs::SetString("android_version", v); }
std::string CUtils::GetAndroidVersion() { return CPlayerPrefs::GetString("android_version", "1.0"); }
void CUtils::SetIOSVersion(const std::string& v) { CPlayerPrefs::SetString("ios_version", v); }
std::string CUtils::GetIOSVersion() { return CPlayerPrefs::GetString("ios_version", "1.0"); }
void CUtils::SetWindowsPhoneVersion(const std::string& v) { CPlayerPrefs::SetString("wp_version", v); }
std::string CUtils::GetWindowsPhoneVersion() { return CPlayerPrefs::GetString("wp_version", "1.0"); }
void CUtils::SetVersionCode(int versionCode) { CPlayerPrefs::SetInt("game_version_code", versionCode); }
int CUtils::GetVersionCode() { return CPlayerPrefs::GetInt("game_version_code", 0); }
void CUtils::SetNumofEnterScene(const std::string& s, int value) {
    CPlayerPrefs::SetInt("numof_enter_scene_" + s, value);
}
int CUtils::GetNumofEnterScene(const std::string& s) { return CPlayerPrefs::GetInt("numof_enter_scene_" + s, 0); }
// A scene without a stored count reads as 0, so its first visit returns 1.
int CUtils::IncreaseNumofEnterScene(const std::string& s) {
    int n = GetNumofEnterScene(s) + 1;
    SetNumofEnterScene(s, n);
    return n;
}
// These names must stay equal to the ones used by the version and visit count accessors above, or
// the wrong keys are prepared.
std::vector<std::string> CUtils::KeysReadAtStart(const std::string& firstScene) {
    std::vector<std::string> keys{"android_version", "ios_version", "wp_version"};
    if (!firstScene.empty()) keys.push_back("numof_enter_scene_" + firstScene);
    return keys;
}
void CUtils::SetAutoSigninGPS(int value) { CPlayerPrefs::SetInt("auto_sign_in_gps", value); }
int CUtils::GetAutoSigninGPS() { return CPlayerPrefs::GetInt("auto_sign_in_gps", 0); }

// ---------- store and links ----------

std::string CUtils::StorePageUrl(const std::string& packageId) {
    const Settings& s = Settings::Shared();
    return s.GetString("links", "storeHost", "https://play.google.com") +
           s.GetString("links", "storeDetailsPath", "/store/apps/details") + "?id=" + packageId;
}

void CUtils::OpenStore() { OpenStore(ConfigController::Config().androidPackageID); }

void CUtils::OpenStore(const std::string& id) { UrlOpener::Open(StorePageUrl(id)); }

void CUtils::RateGame() {
    // The hook runs before the store page opens. The rated flag is then set for opening the page,
    // whatever the player does there.
    if (JobWorker* w = JobWorker::instance.get(); w && w->onLink2Store) w->onLink2Store();
    OpenStore();
    SetRateGame();
}

void CUtils::LikeFacebookPage(const std::string& faceID) {
    UrlOpener::Open(Settings::Shared().GetString("links", "facebookPage", "fb://page/") +
                    ConfigController::Config().facebookPageID);
    SetLikeFbPage(faceID);
}

// ---------- advertising hook ----------

void CUtils::ShowInterstitialAd() {
    if (IsBuyItem() || IsAdsRemoved()) return;
    // Only the spacing is tested here; requesting an advertisement belongs to the ad manager.
    (void)IsActionAvailable("show_ads", ConfigController::Config().adPeriod, true);
}

// ---------- lists and text ----------

std::vector<std::string> CUtils::SeparateLines(std::string_view lines) {
    std::string s(lines);
    std::string norm;
    norm.reserve(s.size());
    // Brings the line endings "\r\n" and a lone "\r" to "\n" first, so the split below looks for
    // one character. Skipping the "\n" of a pair keeps it from counting as two line ends.
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            norm += '\n';
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            norm += s[i];
        }
    }
    std::vector<std::string> out;
    size_t pos = 0;
    // Empty lines are kept: "a\r\nb\n" gives "a", "b" and "", and empty input gives one empty
    // string.
    while (true) {
        size_t nl = norm.find('\n', pos);
        out.push_back(norm.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos));
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
    return out;
}

std::mt19937& CUtils::Random() { return qb::Random::Engine(); }

// ---------- geometry ----------

Vec3 CUtils::GetMiddlePoint(Vec3 begin, Vec3 end, float delta) {
    Vec3 d = end - begin;
    // The direction turned a quarter anticlockwise in the xy plane. From (0,0) to (10,0) it is
    // (0,1), so a delta of 2 gives (5,2) and a negative delta lands on the other side of the line.
    Vec3 normal = Vec3(-d.y, d.x, 0).Normalized();
    return (begin + end) * 0.5f + normal * delta;
}

// ---------- resources, files and pictures ----------

std::optional<std::string> CUtils::ReadFileContent(const std::string& path) {
    // Without an engine there is no assets folder to resolve against, so nothing is read.
    if (!Engine::Exists()) return std::nullopt;
    // A resource path names a file under the assets folder; nothing may climb out of it.
    std::filesystem::path rel(path);
    if (rel.is_absolute()) return std::nullopt;
    // Whole path parts are compared, so a name such as "a..b" is still accepted.
    for (auto& part : rel)
        if (part == "..") return std::nullopt;
    std::filesystem::path base = Engine::Get().assetsDir() / rel;
    // The path is tried as given first, then with each extension added; the first file that opens
    // wins, even when it is empty.
    for (const char* ext : {"", ".txt", ".json"}) {
        std::ifstream in(base.string() + ext, std::ios::binary);
        if (!in) continue;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    return std::nullopt;
}

// Maps a URL to its cache file without touching the disk. "pics/a b.png?s=2" becomes "a_b.png" in
// the data folder. The query and fragment are dropped, so URLs that differ only there share one
// file.
std::filesystem::path CUtils::GetLocalPath(const std::string& url) {
    std::string path = url;
    if (size_t q = path.find_first_of("?#"); q != std::string::npos) path.resize(q);
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The file name comes from outside: keep it a plain name inside the data folder.
    std::string safe;
    // The cast matters because std::isalnum is undefined for negative char values, which bytes
    // outside ASCII can have.
    for (char c : name)
        safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_') ? c : '_';
    // A URL ending in a slash leaves no name. Hashing the whole URL then gives it a repeatable
    // one.
    if (safe.empty() || safe == "." || safe == "..") safe = "cached_" + std::to_string(std::hash<std::string>{}(url));
    // Never the name (or a companion) of the player's own files: a picture must not replace them.
    const std::string saveName = std::string(GameDataFile::kFileName).substr(1);
    // Compares prefixes, so a name that merely starts like one of these files is renamed too, and
    // a leading dot turns ".x" into "picture-.x".
    for (const std::string& own : {saveName, std::string(PreferenceDatabase::kFileName), std::string(".")})
        if (safe.compare(0, own.size(), own) == 0) {
            // The new prefix goes in front once, and the loop ends because the remaining names no
            // longer need checking.
            safe.insert(0, "picture-");
            break;
        }
    std::filesystem::path dir = Engine::Exists() ? Engine::Get().dataDir() : std::filesystem::path(".");
    return dir / safe;
}

bool CUtils::IsCacheExists(const std::string& url) {
    std::error_code ec;
    // The error_code overload reports a file system error as false instead of throwing.
    return std::filesystem::exists(GetLocalPath(url), ec);
}

namespace {
// Takes ownership of the surface and frees it once converted. Returns false without calling the
// callback when decoding or conversion failed.
bool RegisterPicture(const std::string& name, SDL_Surface* surface, const CUtils::TextureCallback& callback) {
    if (!surface) return false;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(surface);
    if (!rgb) return false;
    // The size is read before the converted surface is handed on, because it must not be touched
    // afterwards.
    int w = rgb->w, h = rgb->h;
    // Without a renderer the converted surface is freed here, yet the callback still receives a
    // sprite with the right name and size.
    if (Engine::Exists() && Engine::Get().renderer())
        Engine::Get().renderer()->textures().RegisterSurface(name, rgb);
    else
        SDL_FreeSurface(rgb);
    if (callback) callback(CUtils::CreateSprite("gen:" + name, w, h));
    return true;
}
}  // namespace

// The requested size is ignored; the sprite takes the size of the picture itself. False means that
// the file is absent or could not be decoded, and the callback was not called.
bool CUtils::LoadFromLocal(const TextureCallback& callback, const std::filesystem::path& localPath, int, int) {
    std::error_code ec;
    if (!std::filesystem::exists(localPath, ec)) return false;
    return RegisterPicture("local:" + localPath.filename().string(), ImageFiles::Load(localPath.string()), callback);
}

// The URL and callback are taken by value because the routine outlives the call that created it,
// and references could dangle after the first wait.
Routine CUtils::LoadPicture(std::string url, TextureCallback callback, int width, int height, bool useCached) {
    std::filesystem::path local = GetLocalPath(url);
    if (useCached && LoadFromLocal(callback, local, width, height)) co_return;
    auto req = HttpRequest::Get(url);
    co_await WaitUntil([req] { return req->done(); });
    if (req->ok()) {
        // SDL reads straight from the body without copying it, so the request has to stay alive
        // until decoding ends.
        SDL_RWops* rw = SDL_RWFromConstMem(req->body.data(), static_cast<int>(req->body.size()));
        // The file is written only after the body has decoded as a picture, so an error page never
        // replaces a good cached copy.
        if (RegisterPicture("local:" + local.filename().string(), ImageFiles::Load(rw), callback)) {
            std::ofstream(local, std::ios::binary) << req->body;
            co_return;
        }
    }
    // Reached when the request failed or its body was no picture. A stored copy is used even if
    // useCached is false; without one the callback is never called.
    LoadFromLocal(callback, local, width, height);
}

Routine CUtils::CachePicture(std::string url, std::function<void(bool)> result) {
    auto req = HttpRequest::Get(url);
    co_await WaitUntil([req] { return req->done(); });
    bool ok = req->ok();
    // The body is stored without being decoded, unlike in LoadPicture. The result callback also
    // runs on failure, with false.
    if (ok) {
        std::ofstream out(GetLocalPath(url), std::ios::binary);
        out << req->body;
        ok = static_cast<bool>(out);
    }
    if (result) result(ok);
}

namespace {
Routine ConnectionProbe(std::function<void(int)> listener) {
    auto req = HttpRequest::Get(CUtils::connectionCheckUrl);
    co_await WaitUntil([req] { return req->done(); });
    if (listener) listener(!req->ok() ? 1 : req->body.empty() ? 2 : 0);
}

Routine DisconnectionProbe(std::function<void()> onDisconnected) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The pause comes only between the two attempts, and one success ends the routine without
        // calling the listener.
        if (attempt > 0) co_await WaitForSeconds(2.0);
        auto req = HttpRequest::Get(CUtils::connectionCheckUrl);
        co_await WaitUntil([req] { return req->done(); });
        if (req->ok()) co_return;
    }
    if (onDisconnected) onDisconnected();
}
}  // namespace

void CUtils::CheckConnection(Component* behaviour, std::function<void(int)> connectionListener) {
    // The routine belongs to the given component; with a null one no request is made and the
    // listener is never called.
    if (behaviour) behaviour->StartRoutine(ConnectionProbe(std::move(connectionListener)));
}

void CUtils::CheckDisconnection(Component* behaviour, std::function<void()> onDisconnected) {
    if (behaviour) behaviour->StartRoutine(DisconnectionProbe(std::move(onDisconnected)));
}

Sprite CUtils::CreateSprite(const std::string& texture, int width, int height) {
    // The sprite covers the whole texture with its pivot in the centre. At 100 pixels per unit, a
    // 200 by 50 picture measures 2 by 0.5 units.
    return {texture, {0, 0, static_cast<float>(width), static_cast<float>(height)}, {0.5f, 0.5f}, 100};
}

// ---------- scenes ----------

void CUtils::ReloadScene(bool useScreenFader) {
    Scene* s = Engine::Get().scenes().activeScene();
    // With no active scene there is nothing to reload, and the call does nothing.
    if (s) LoadScene(s->buildIndex(), useScreenFader);
}

}  // namespace qb

namespace qb {

void CUtils::LoadScene(int sceneIndex, bool useScreenFader) {
    if (useScreenFader) {
        if (sceneFader) {
            // The fader performs the switch itself, so returning here keeps the scene from being
            // loaded twice.
            sceneFader(sceneIndex);
            return;
        }
    }
    Engine::Get().scenes().LoadScene(sceneIndex);
}

}  // namespace qb
