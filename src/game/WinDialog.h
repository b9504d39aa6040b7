#pragma once
#include <optional>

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

    // What finishing a level changed, recorded (and saved) the moment its last word is found; the
    // window shows it when it opens.
    struct Completion {
        int level = -1;
        bool frontier = false;  // it was the furthest unlocked level
        bool paid = false;      // the level prize was paid
    };
    static inline std::optional<Completion> recorded;
    // Unlocks the next level, pays the prize on the first completion of the frontier level and
    // saves, once per level played; the window calls it itself when nothing was recorded.
    static void RecordCompletion();

private:
    // Credits the level prize (done with the completion save).
    static void PayLevelPrize();
    Routine LevelPrize();
    Routine ActivePrizePanel();
    Routine ExtraWordCount();
    Routine ScoreCount();
    Routine RaiseMusic();
    void SetStars(float s);
};

}  // namespace qb
