#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "ui/dialogs/DialogType.h"

namespace qb {

class Animator;
class Text;

// The level-up prize panel of the map: shows the new rank title and the coins waiting; the claim
// opens the treasure box and pays them.
class LevelUpPrizeController : public Component {
public:
    std::optional<AnimationClip> treasureExplossion;
    Handle<Animator> treasureBox;
    Handle<GameObject> prizeCoinObj, fireWorksObj, claimPrizeBtn, continueBtn;
    Handle<Text> prizeCoinTxt, userNickname;
    int coinMount = 0;
    std::vector<std::string> Nicknames = DefaultNicknames();
    int userCurrentLevel = 0;
    DialogType rateGame = DialogType::RateGame;
    DialogShow dialogShow = DialogShow::STACK;

    // The ten rank titles, from the first player level to the tenth and beyond.
    static std::vector<std::string> DefaultNicknames();
    // Title of player level L (the tenth for 10 and above).
    static std::string RankTitle(const std::vector<std::string>& titles, int L);

    void OnEnable() override;
    void ClaimPrize();
    void ContinueBtn();

private:
    Routine Explode();
};

}  // namespace qb
