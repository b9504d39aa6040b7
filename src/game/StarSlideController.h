#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class FillMask;
class ParticleSystem;

// The level's three stars above the grid. The score is the letters of the words found (answers
// on the first completion of the frontier level, extra words always) against all answers and
// level extra words; each star fills over a third of that total and the star count is stored per
// level for the map.
class StarSlideController : public Component {
public:
    static inline Handle<StarSlideController> instance;

    Handle<FillMask> star1, star2, star3;
    Handle<ParticleSystem> star1Fx, star2Fx, star3Fx, starCompleteFx;
    bool star1CanOn = true, star2CanOn = true, star3CanOn = true;
    float lerpSpeed = 1.5f;
    int level = 0;
    int starCount = 0;
    float levelReachedScore = 0;
    float levelTotalScore = 0;
    bool isLastLevel = false;

    // Fill of star k (1..3) for a reached score s out of a total t.
    static float StarFill(int k, float s, float t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void NormalWordUpdateScore(int letters);
    void ExtraWordUpdateScore(int letters);
    void UpdateStars();
    // Reads the level's total and reached score (done after the first frame of the screen).
    void ReadScores();

private:
    Routine AfterFirstFrame();
    void RecordScore(int amount);
    FillMask* Star(int k) const;
    ParticleSystem* StarFx(int k) const;
    bool& CanOn(int k);
    bool ready_ = false;
    int storedStars_ = 0;  // the level's stars as stored, read once and kept with each store
};

}  // namespace qb
