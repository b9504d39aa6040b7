/*
 * Runs rewarded and interstitial ads through the mediation object and reports the outcome to one
 * stored callback per format. A request starts a routine that raises the wait panel, looks for a
 * ready ad, first without naming a network and then along the format's list, and shows it. The
 * routine ends there; the outcome comes back through the mediation signals connected in OnEnable,
 * whose handlers call FinishRewarded or FinishInterstitial. Those lower the panel, answer the
 * caller and load the next ad. Start must fill the networks before the first load, and Update
 * passes time on to the mediation.
 */
#include "services/AdManager.h"

#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "ui/Sound.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

namespace {
constexpr int kRewardedListLength = 8;
constexpr int kInterstitialListLength = 4;

const char* Bool(bool b) { return b ? "True" : "False"; }

// The alert sounds even when there is no dialog controller to open the window.
void ShowDialogWithAlert(DialogType type) {
    if (DialogController* dc = DialogController::instance.get()) dc->ShowDialog(type, DialogShow::OVER_CURRENT);
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::alert, 1.0f);
}

// A missing key or a value that is not an array gives an empty list, which DefaultLists later
// replaces. Entries that are not text, or are empty, are dropped: ["a", "", 3, "b"] becomes a, b.
std::vector<std::string> ReadList(const nlohmann::json& section, const char* key) {
    std::vector<std::string> out;
    auto it = section.find(key);
    if (it == section.end() || !it->is_array()) return out;
    for (auto& v : *it)
        if (v.is_string() && !v.get<std::string>().empty()) out.push_back(v.get<std::string>());
    return out;
}
}  // namespace

// Without a manager the caller still gets an answer, false, after the window has been requested.
void AdManager::ShowRewardedVideoAD(Callback callback) {
    if (AdManager* m = instance.get()) {
        m->ShowRewarded(std::move(callback));
    } else {
        Log::Warning("[AdManager] ShowRewardedVideoAD: no advertising manager");
        ShowDialogWithAlert(DialogType::noAdsReady);
        if (callback) callback(false);
    }
}

void AdManager::ShowInterstitialAD(Callback callback) {
    if (AdManager* m = instance.get()) m->ShowInterstitial(std::move(callback));
}

// Asks in the same order as RewardedRoutine but neither loads nor shows anything. The answer holds
// for this moment only, as the routine checks again a frame later.
bool AdManager::IsRewardedVideoReady() {
    AdManager* m = instance.get();
    if (!m) return false;
    if (m->mediation_.IsReady(AdFormat::Rewarded)) return true;
    for (auto& n : m->avalibaleRewardedAdsNetworks)
        if (m->mediation_.IsReady(AdFormat::Rewarded, n)) return true;
    return false;
}

// With no reachability hook set, the device counts as online.
bool AdManager::DeviceOnline() const { return !networkReachable || networkReachable(); }

void AdManager::ShowRewarded(Callback callback) {
    AdNetwork* def = mediation_.Default();
    if (def && def->NeedsConnection() && !DeviceOnline()) {
        ShowDialogWithAlert(DialogType::NoInternet);
        return;
    }
    onRewardedAdCompleted = std::move(callback);
    // One video at a time: a request while one is being prepared or played only takes over its
    // answer, so a double tap cannot start a second show that fails and swallows the first.
    if (rewardedBusy_) return;
    // Only FinishRewarded clears this flag, so a path added to the routine or the handlers must
    // end there, or later requests would be stored and never start a video.
    rewardedBusy_ = true;
    StartRoutine(RewardedRoutine());
}

Routine AdManager::RewardedRoutine() {
    SetWaitPanel(true);
    // Waiting for the end of the frame gives the wait panel a chance to appear before the ad is
    // looked for.
    co_await EndOfFrame();
    if (mediation_.IsReady(AdFormat::Rewarded)) {
        co_await EndOfFrame();
        Log::Info(std::string("[AdManager] ShowRewardedVideoAD: IsRewardedAdReady=") + Bool(true));
        mediation_.Show(AdFormat::Rewarded);
        // Leaves the panel up and the busy flag set on purpose: the show is still running, and a
        // completed, skipped or failed signal will finish it.
        co_return;
    }
    for (const std::string& name : avalibaleRewardedAdsNetworks) {
        if (!mediation_.IsReady(AdFormat::Rewarded, name)) continue;
        co_await EndOfFrame();
        Log::Info("[AdManager] ShowRewardedVideoAD: adNetwork=" + name + ", IsRewardedAdReady=" + Bool(true));
        mediation_.Show(AdFormat::Rewarded, name);
        co_return;
    }
    Log::Info("[AdManager] ShowRewardedVideoAD: AD is no avalible");
    // The emptiness check guards back(), which must not be called on an empty list.
    if (!avalibaleRewardedAdsNetworks.empty()) mediation_.Load(AdFormat::Rewarded, avalibaleRewardedAdsNetworks.back());
    ShowDialogWithAlert(DialogType::noAdsReady);
    FinishRewarded(false);
}

void AdManager::ShowInterstitial(Callback callback) {
    const int step = interstitialAdStepNumber;
    interstitialAdStepNumber = step + 1;
    if (step % 3 != 0) return;
    onInterstitialAdCompleted = std::move(callback);
    StartRoutine(InterstitialRoutine());
}

Routine AdManager::InterstitialRoutine() {
    SetWaitPanel(true);
    co_await EndOfFrame();
    if (mediation_.IsReady(AdFormat::Interstitial)) {
        co_await EndOfFrame();
        Log::Info(std::string("[AdManager] ShowInterstitialAd: IsInterstitialAdReady=") + Bool(true));
        mediation_.Show(AdFormat::Interstitial);
        co_return;
    }
    for (const std::string& name : avalibaleInterstitialAdsNetworks) {
        if (!mediation_.IsReady(AdFormat::Interstitial, name)) continue;
        co_await EndOfFrame();
        Log::Info("[AdManager] ShowInterstitialAD: adNetwork=" + name + ", IsInterstitialAdReady=" + Bool(true));
        mediation_.Show(AdFormat::Interstitial, name);
        co_return;
    }
    Log::Info("[AdManager] ShowInterstitialAd: AD is no avalible");
    // An empty list falls back to the default network's name, so front() is read only when there
    // is an entry.
    mediation_.Load(AdFormat::Interstitial, avalibaleInterstitialAdsNetworks.empty()
                                                ? mediation_.DefaultName()
                                                : avalibaleInterstitialAdsNetworks.front());
    FinishInterstitial(false);
}

// The busy flag is cleared and the callback moved out before it runs, so the callback may ask for
// another video: that request starts its own routine, and its new callback is not wiped here. The
// explicit null is needed because a moved-from callback need not be empty, and a stale one could
// be answered twice.
void AdManager::FinishRewarded(bool result) {
    rewardedBusy_ = false;
    SetWaitPanel(false);
    Callback cb = std::move(onRewardedAdCompleted);
    onRewardedAdCompleted = nullptr;
    if (cb) cb(result);
    mediation_.Load(AdFormat::Rewarded);
}

void AdManager::FinishInterstitial(bool result) {
    SetWaitPanel(false);
    // Taken out before the call, as in FinishRewarded, so that a callback stored during the call
    // survives.
    Callback cb = std::move(onInterstitialAdCompleted);
    onInterstitialAdCompleted = nullptr;
    if (cb) cb(result);
    interstitialAdStepNumber = 0;
    mediation_.Load(AdFormat::Interstitial);
}

void AdManager::OnRewardedCompleted(const std::string& network, const std::string& placement) {
    Log::Info("[AdManager] RewardedAdCompleted: Network=" + network + ", Placement=" + placement);
    FinishRewarded(true);
}

// A skipped video answers false like a failed one, but opens no error window.
void AdManager::OnRewardedSkipped(const std::string& network, const std::string& placement) {
    Log::Info("[AdManager] RewardedAdSkipped: Network=" + network + ", Placement=" + placement);
    FinishRewarded(false);
}

void AdManager::OnInterstitialCompleted(const std::string& network, const std::string& placement) {
    Log::Info("[AdManager] InterstitialAdCompleted: Network=" + network + ", Placement=" + placement);
    FinishInterstitial(true);
}

// One signal serves both formats. A failed rewarded video is explained to the player, who asked
// for it; a failed interstitial is only logged and answered with false.
void AdManager::OnFailed(AdFormat format, const std::string& network, const std::string& placement) {
    const bool rewarded = format == AdFormat::Rewarded;
    Log::Warning(std::string("[AdManager] ") + (rewarded ? "RewardedAdFailed" : "InterstitialAdFailed") +
                 ": Network=" + network + ", Placement=" + placement);
    if (rewarded) {
        ShowDialogWithAlert(DialogType::adsProcessError);
        FinishRewarded(false);
    } else {
        FinishInterstitial(false);
    }
}

// Both formats share this one panel, so the end of either lowers it.
void AdManager::SetWaitPanel(bool on) {
    if (GameObject* p = waitPanel.get()) p->SetActive(on);
}

void AdManager::OnEnable() {
    // Guards against connecting twice, which would run the handlers twice for one result. The
    // handlers capture this object, so OnDisable has to disconnect them with the stored ids.
    if (subscribed_) return;
    subscribed_ = true;
    idRewardedCompleted_ = mediation_.onRewardedAdCompleted.Connect(
        [this](const std::string& n, const std::string& p) { OnRewardedCompleted(n, p); });
    idRewardedSkipped_ = mediation_.onRewardedAdSkipped.Connect(
        [this](const std::string& n, const std::string& p) { OnRewardedSkipped(n, p); });
    idInterstitialCompleted_ = mediation_.onInterstitialAdCompleted.Connect(
        [this](const std::string& n, const std::string& p) { OnInterstitialCompleted(n, p); });
    idFailed_ = mediation_.onAdFailed.Connect(
        [this](AdFormat f, const std::string& n, const std::string& p) { OnFailed(f, n, p); });
}

void AdManager::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    mediation_.onRewardedAdCompleted.Disconnect(idRewardedCompleted_);
    mediation_.onRewardedAdSkipped.Disconnect(idRewardedSkipped_);
    mediation_.onInterstitialAdCompleted.Disconnect(idInterstitialCompleted_);
    mediation_.onAdFailed.Disconnect(idFailed_);
}

void AdManager::Start() {
    // Networks added before Start are kept; settings are read only when there are none.
    if (mediation_.networks().empty()) Configure();
    mediation_.Load(AdFormat::Rewarded);
    mediation_.Load(AdFormat::Interstitial);
}

void AdManager::Update() {
    // Unscaled time keeps the ad timing going while game time is slowed or paused.
    if (Engine::Exists()) mediation_.Tick(Engine::Get().time().unscaledDeltaTime);
}

// The settings lists must be read before UseTestNetwork, which ends by copying them into the
// working lists.
void AdManager::Configure() {
    const nlohmann::json& ads = Settings::Shared().Section("ads");
    settingsRewarded_ = ReadList(ads, "rewardedNetworks");
    settingsInterstitial_ = ReadList(ads, "interstitialNetworks");
    const std::string test = Settings::Shared().GetString("ads", "testNetwork", "off");
    UseTestNetwork(TestAdNetwork::ParseMode(test));
}

// Replaces the current networks with at most one: the test network if a mode is given, otherwise
// the house network if a factory is set. With neither, the mediation stays empty. The lists are
// rebuilt last because they depend on the new default name.
void AdManager::UseTestNetwork(std::optional<TestAdNetwork::Mode> mode) {
    mediation_.Clear();
    if (mode) {
        mediation_.Add(std::make_unique<TestAdNetwork>(*mode));
        Log::Info(std::string("[AdManager] test network: ") + TestAdNetwork::ModeName(*mode));
    } else if (houseNetworkFactory) {
        mediation_.Add(houseNetworkFactory());
    }
    DefaultLists();
}

// Gives null both when no network has that name and when the one found is of another type.
TestAdNetwork* AdManager::testNetwork() const { return dynamic_cast<TestAdNetwork*>(mediation_.Find("test")); }

// Starts again from the settings, so names filled in for an earlier network do not linger. An
// empty list is filled with the default name repeated: for a default called "a", eight entries for
// rewarded and four for interstitial. With no default either, it stays empty.
void AdManager::DefaultLists() {
    const std::string def = mediation_.DefaultName();
    avalibaleRewardedAdsNetworks = settingsRewarded_;
    avalibaleInterstitialAdsNetworks = settingsInterstitial_;
    if (avalibaleRewardedAdsNetworks.empty() && !def.empty())
        avalibaleRewardedAdsNetworks.assign(kRewardedListLength, def);
    if (avalibaleInterstitialAdsNetworks.empty() && !def.empty())
        avalibaleInterstitialAdsNetworks.assign(kInterstitialListLength, def);
}

void AdManager::ResetForTests() {
    instance.reset();
    interstitialAdStepNumber = 0;
    // Dropping the hook makes DeviceOnline answer true again, so one test's offline state does not
    // reach the next.
    networkReachable = nullptr;
}

}  // namespace qb
