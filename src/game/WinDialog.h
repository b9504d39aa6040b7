#pragma once
#include "platform/core/Handle.h"
#include "ui/dialogs/Dialog.h"

namespace qb {

class Animator;
class FillMask;
class Text;

// The level-complete window: unlocks the next level, pays the level prize as flying coins on the
// first completion of the frontier level, counts up the extra words and the score with the
// stars, and leads back to the map.
class WinDialog : public Dialog {
public:
    // The open level-complete window (null when none): re-entered words stay quiet meanwhile.
    static inline Handle<WinDialog> current;

    Handle<Animator> titleAnim, playButtnAnim;
    int numLevels = 0, subWorld = 0, level = 0;
    bool isLastLevel = false;
    int starCount = 0;
    Handle<GameObject> claimTr;
    Handle<GameObject> prize, extraWords, totalScore, playButton, videoBtn;
    Handle<Text> prizeText, levelText, levelFindedExtraWordNumber, totalScoreText;
    float levelReachedScore = 0, levelTotalScore = 0;
    Handle<FillMask> star1, star2, star3;
    // Coin flight speed in canvas units per second.
    float coinSpeed = 2600;
    bool prizePaid = false;  // this window paid the level prize

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void NextClick();
    // The video button: a watched video pays the video prize, uses up one video and leaves the
    // Next button pulsing; a skipped or failed one gives the button back.
    void VideoClick();
    static void PayVideoPrize();
    void CheckUnlock();

private:
    // Credits the level prize (done with the completion save).
    void PayLevelPrize();
    Routine LevelPrize();
    Routine ActivePrizePanel();
    Routine ExtraWordCount();
    Routine ScoreCount();
    Routine RaiseMusic();
    void SetStars(float s);
};

}  // namespace qb
