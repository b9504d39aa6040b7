#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class AudioClip;
class AudioSource;
class CanvasGroup;
class Icon;
class Image;
class LineRenderer;
class Text;

// The word being drawn, shown above the wheel on a pill whose width follows the text. It colours
// itself and the drag line by the outcome of the attempt, plays a rising connect sound per letter
// and fades out after each attempt.
class TextPreview : public Component {
public:
    static inline Handle<TextPreview> instance;

    Handle<GameObject> content;  // the panel; its opacity is driven by a fade group
    Handle<GameObject> backgroundRT;
    Handle<GameObject> textRT;
    std::string word;  // the wheel word in upper case (set by the wheel)
    Handle<Text> text;
    std::string prewTxt;
    Color answerColor{92, 200, 120, 255};
    Color wrongColor{236, 96, 96, 255};
    Color existColor{250, 184, 60, 255};
    Color defaultColor{255, 255, 255, 255};
    // The drag line stands in for the line material: its tint is the line colour.
    Handle<LineRenderer> lineMaterial;
    Color lineDefaultColor{255, 255, 255, 255};
    Color lineValidColor{92, 200, 120, 255};
    Color lineWrongColor{236, 96, 96, 255};
    Color lineExistColor{250, 184, 60, 255};
    // Text colours that read well on each background (the default pill is white).
    Color textDefaultColor{59, 47, 74, 255};
    Color textOutcomeColor{255, 255, 255, 255};
    std::vector<const AudioClip*> connectClips;
    Handle<AudioSource> audioSource;
    const std::string y = "ی";
    const std::string y_temp = "ي";
    Handle<Image> backgroundRTImg;
    // The outcome also as a sign (tick, cross, round arrow, bulb), for players who cannot tell the
    // colours apart; hidden while a word is being drawn.
    Handle<Icon> outcomeIcon;
    float fadeOutTime = 2.7f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The wheel word and its letters by slot (a slot's letter may be several bytes long).
    void SetWord(const std::string& upperWord, const std::vector<std::string>& slotLetters);
    void SetIndexes(const std::vector<int>& slots);
    void SetActive(bool on);
    // Whether the word can be seen (it is up and not yet faded out).
    bool Showing() const;
    void FadeIn();
    void FadeOut();
    void SetAnswerColor();
    void SetWrongColor();
    void SetExistColor();
    void SetDefaultColor();
    // A letter that cannot be used: the pill shakes sideways with the refusal sound.
    void Shake();
    // A word that is nearly right: the pill shows a hint instead of the word for a moment.
    void ShowNearMiss(const std::string& hint);
    // Whether a point (world units) lies on the shown pill, with a finger's margin around it.
    bool PillContains(Vec3 world) const;
    float alpha() const;

private:
    void SetColors(Color background, Color line, Color textColor);
    void ShowOutcome(int iconKind);  // an Icon::Kind, or -1 for none
    void FitPill();
    void SetAlpha(float a);
    std::vector<std::string> slotLetters_;
    float shakeBaseX_ = 0;
    bool shakeBaseSet_ = false;
};

}  // namespace qb
