#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

class Button;

// The home screen: play (the first time through the first story), word stack, league entry with
// its connection check, and the invitation button for players with a referral code.
class LevelLoader : public Component {
public:
    static inline Handle<LevelLoader> instance;

    Handle<Button> playBtn;
    Handle<GameObject> inviteFriendsBtn;
    Handle<GameObject> fxs;
    Handle<GameObject> loading;
    DialogType noInternet = DialogType::NoInternet;
    DialogType leaugeLocked = DialogType::leagueLocked;
    DialogType updateGameToStartLeague = DialogType::UpdateGameToStartLeague;
    DialogShow dialogShow = DialogShow::REPLACE_CURRENT;
    std::string isLeagueStart = "yes";  // the league runs on the game's server
    int storyNumbers = 8;
    std::vector<bool> storyLocks;

    // Whether the device reports any network (no network in headless runs unless a test says so).
    static inline std::function<bool()> networkReachable;
    // The connectivity probe address with its cache-defeating "?p=" and a number 1000..2999.
    static std::string ProbeUrl(const std::string& base);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ActivateScene();
    void WordStack();
    void DailyMission();
    void LeagueNotStart();
    void UpdateGameToStartLeague();
    bool FirstInitializeSetStoryLock();
    void InviteFriendsBtnManager();

private:
    Routine StartTask();
    Routine CheckNetwork();
    void NoInternetConnection();
};

}  // namespace qb
