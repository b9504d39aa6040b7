#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Button;
class Text;

// One level of the level grid. Its level is its place among its siblings (after `levelOffset`,
// the level of the first button of its page), in the current world and sub-world. Shows the
// level number, the level's letters on a small tilted circle in the order the wheel will show
// them, and whether the level is solved, the one to play now or still locked. A tap on an
// unlocked level plays it.
class LevelButton : public Component {
public:
    enum class State { Solved, Current, Locked };
    static constexpr float kLetterRadius = 40;
    static constexpr int kMinTilt = -15;
    static constexpr int kMaxTilt = 14;

    int levelOffset = 0;
    Handle<Text> numberText;
    // Parent of the letters: the circle's centre, turned by the tilt.
    Handle<GameObject> lettersRoot;
    float letterFontSize = 30;
    std::string letterFont = "NotoNaskhArabic-Bold";
    Color letterColor{255, 255, 255, 255};
    Handle<GameObject> solvedPicture;
    Handle<GameObject> currentPicture;
    Handle<GameObject> lockedPicture;
    Handle<Button> button;

    int world = 0;
    int subWorld = 0;
    int level = 0;
    State state = State::Locked;
    // The letters by place on the circle (slot 0 on top, then counter-clockwise).
    std::vector<std::string> slotLetters;

    void Start() override;
    // Plays the level (the button's own click sound comes with the tap); locked levels do nothing.
    void OnClick();

    // Where a level stands against the unlocked position (all zero-based, compared in order).
    static State StateFor(int world, int subWorld, int level, int unlockedWorld, int unlockedSubWorld,
                          int unlockedLevel);

private:
    void ShowState();
    void LayLetters();
};

}  // namespace qb
