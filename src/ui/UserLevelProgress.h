#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Image;
class ParticleSystem;
class Text;

// The player-level bar of the game screen: every scored word adds its letters to the points of
// the current player level; when the bar fills the player level rises and a prize waits on the map.
class UserLevelProgress : public Component {
public:
    static inline Handle<UserLevelProgress> instance;

    Handle<Text> levelTxt;
    Handle<Image> levelValue;
    float nextLevelRequireScore = 0;
    Handle<ParticleSystem> upgradeParticle;
    float fillSpeed = 0.1f;  // bar per second

    // Points needed to leave player level L, with S the first step score.
    static float Requirement(int L, int S);
    // Coins for reaching player level L, with P the first step prize.
    static int Prize(int L, int P);
    // Fill of the bar for points against a requirement (0 at or below 0, 1 at or above it).
    static float Ratio(float points, float requirement);
    // Shows the player's level on `label` and its progress on `bar` (either may be null); returns
    // the points that level needs.
    static float Show(Text* label, Image* bar);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void UpdateUserLevelMount(float amount);
    void LevelUp();
    void LevelUpFx();
    void UserLevelShow();
};

}  // namespace qb
