#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "services/AdMediation.h"
#include "services/TestAdNetwork.h"
#include "ui/Singleton.h"

namespace qb {

class GameObject;

// The game-wide advertising manager: rewarded videos and interstitials over the mediation layer.
//
// How a reward site uses it:
//
//     // Show the video button only while something can be played.
//     button->SetActive(AdManager::IsRewardedVideoReady());
//     ...
//     AdManager::ShowRewardedVideoAD([self = Handle<MySite>(this)](bool watched) {
//         if (!watched) return;              // skipped, failed or nothing to play: no reward
//         if (MySite* s = self.get()) s->PayReward();  // the site may be gone by now
//     });
//
// The callback is called at most once, with true only for a video watched to its reward. It may
// never be called (the device is offline, or a newer request replaced it; a request made while a
// video is already on its way takes over that video's answer), so a site must not
// hold anything back waiting for it. The manager itself tells the player about problems (no
// connection, nothing to play, a video that failed); the site only pays or does not.
class AdManager : public Singleton<AdManager> {
public:
    using Callback = std::function<void(bool)>;

    // Full-screen panel shown while an advertisement is being prepared.
    Handle<GameObject> waitPanel;
    Callback onRewardedAdCompleted;
    Callback onInterstitialAdCompleted;
    // The order in which networks are tried when the default one has nothing; the last rewarded
    // entry is the fallback network, asked to load when nothing was ready.
    std::vector<std::string> avalibaleRewardedAdsNetworks;
    std::vector<std::string> avalibaleInterstitialAdsNetworks;
    // Interstitial requests since the last interstitial finished.
    static inline int interstitialAdStepNumber = 0;
    // Whether the device is online; unset means online.
    static inline std::function<bool()> networkReachable;

    static void ShowRewardedVideoAD(Callback callback);
    static void ShowInterstitialAD(Callback callback);
    // Something can be played now: the default network or one of the rewarded list is ready.
    static bool IsRewardedVideoReady();

    AdMediation& mediation() { return mediation_; }
    // The desktop networks: with a mode, only the test network answering in that mode; without,
    // the house network. The network lists are rebuilt for the new default network.
    void UseTestNetwork(std::optional<TestAdNetwork::Mode> mode);
    // The test network when it is in use.
    TestAdNetwork* testNetwork() const;
    // Builds the house network (replaced by UseTestNetwork).
    static inline std::function<std::unique_ptr<AdNetwork>()> houseNetworkFactory;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // Reads "ads" from the settings: "testNetwork" (off, fill, nofill, error, skip) and the
    // optional network lists "rewardedNetworks" and "interstitialNetworks".
    void Configure();
    static void ResetForTests();

private:
    void ShowRewarded(Callback callback);
    void ShowInterstitial(Callback callback);
    Routine RewardedRoutine();
    Routine InterstitialRoutine();
    void FinishRewarded(bool result);
    void FinishInterstitial(bool result);
    void OnRewardedCompleted(const std::string& network, const std::string& placement);
    void OnRewardedSkipped(const std::string& network, const std::string& placement);
    void OnInterstitialCompleted(const std::string& network, const std::string& placement);
    void OnFailed(AdFormat format, const std::string& network, const std::string& placement);
    void DefaultLists();
    void SetWaitPanel(bool on);
    bool DeviceOnline() const;

    AdMediation mediation_;
    std::vector<std::string> settingsRewarded_;
    std::vector<std::string> settingsInterstitial_;
    bool subscribed_ = false;
    bool rewardedBusy_ = false;
    Signal<const std::string&, const std::string&>::Id idRewardedCompleted_ = 0, idRewardedSkipped_ = 0,
                                                       idInterstitialCompleted_ = 0;
    Signal<AdFormat, const std::string&, const std::string&>::Id idFailed_ = 0;
};

}  // namespace qb
