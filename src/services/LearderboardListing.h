#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "services/ServerSession.h"
#include "ui/kit/Icon.h"

namespace qb {

class Image;
class Text;

// A drawn picture for a rank badge or an avatar: a coloured disc with a pictogram.
struct BoardSprite {
    Color top;
    Color bottom;
    Icon::Kind icon = Icon::Kind::Star;
};

// One row of the leaderboard and league tables: rank, badge for the first three, avatar, name
// and score.
class LearderboardListing : public Component {
public:
    Handle<Text> playerDeegreText;
    Handle<Text> playerNameText;
    Handle<Text> playerScoreText;
    Handle<Image> badge;
    Handle<Icon> badgeIcon;
    std::vector<BoardSprite> badges;  // ranks 1 to 3
    std::string y = "ی";              // Persian yeh
    std::string y_temp = "ي";         // Arabic yeh
    std::vector<BoardSprite> avatarIcons;
    Handle<Image> avatarImage;
    Handle<Icon> avatarIcon;

    // The name label with every Persian yeh replaced and its digits made Arabic-Indic.
    void FixFont();
    // Ranks 1 to 3 show their badge; any other rank hides it.
    void SetBadge(int deegre);
    // 0 picks any avatar, 1 to 4 that avatar; other values leave the avatar as it is.
    void SetAvatar(int avatarNumber);
    // Fills the row from a server row; a player without a name is shown as «لاعب» and its number.
    void Fill(const BoardRow& row);

    // The name as shown for a row (before shaping).
    static std::string DisplayName(const BoardRow& row);
    const std::string& rawName() const { return rawName_; }

private:
    std::string rawName_;
};

}  // namespace qb
