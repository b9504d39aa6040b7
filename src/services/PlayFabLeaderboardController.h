#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "services/LearderboardListing.h"
#include "services/ServerSession.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

class Image;
class Text;

// The leaderboard panel: while it is open the map does not scroll; it shows its loading
// indicator, signs in to the server, posts the player's total score and fills one row per player
// of the top 100 (and the player's own row below), or says in the panel that there is no
// connection.
class PlayFabLeaderboardController : public Component {
public:
    Handle<GameObject> leaderboardPanel;
    Handle<GameObject> loading;
    Prefab listingPrefab;
    Handle<GameObject> listingContainer;
    Handle<Text> currentPlayerDeegreText;
    Handle<Text> currentPlayerNameText;
    Handle<Text> currentPlayerScoreText;
    Handle<Image> currentPlayerBadge;
    std::vector<BoardSprite> badges;
    std::string y = "ی";
    std::string y_temp = "ي";
    DialogType editProfile = DialogType::UserLevel;
    DialogType noInternet = DialogType::NoInternet;
    DialogShow dialogShow = DialogShow::STACK;
    int avatarNumber = 0;
    std::vector<BoardSprite> avatarIcons;
    Handle<Image> avatarImage;
    Handle<Text> statusText;  // the panel's message line (offline, empty table)
    Handle<Text> headerText;  // league: tier and time left
    float rowHeight = 128;

    // The map's scrolling, switched off while a panel is open (set by the map scene).
    static inline std::function<void(bool)> setMapScroll;

    void OnEnable() override;
    void OnDisable() override;
    int rowCount() const { return static_cast<int>(rows_.size()); }

protected:
    virtual Routine Load();
    // Rows from the top, the own row below; `zoneOf` colours a row's rank (league zones).
    void ShowRows(const std::vector<BoardRow>& rows, const std::optional<BoardRow>& me,
                  const std::function<int(const BoardRow&)>& zoneOf = nullptr);
    void ShowMessage(const std::string& text);
    Routine SignInAndPost(std::shared_ptr<bool> ok);

private:
    std::vector<Handle<GameObject>> rows_;
};

}  // namespace qb
