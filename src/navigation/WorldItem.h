#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Text;

// One sub-world on a world page: its sub-world is its place among its siblings and its world the
// page's place among the pages. Shows how many of its levels are unlocked out of all of them;
// a tap makes it the current sub-world and opens it.
class WorldItem : public Component {
public:
    std::string subWorldName;
    Handle<Text> nameText;
    Handle<Text> progressText;
    // Stretched from the right edge of its parent to the unlocked share (optional).
    Handle<GameObject> progressFill;
    // Opens the chosen sub-world; without it the game screen loads at once.
    std::function<void(int world, int subWorld)> onOpen;

    int world = 0;
    int subWorld = 0;
    int unlocked = 0;
    int total = 0;

    void Start() override;
    void OnClick();

    // Levels of a sub-world; 0 (and a log line) for one the game does not have.
    static int LevelCount(int world, int subWorld);
    // Levels of a sub-world that are unlocked: all of them before the unlocked sub-world, up to
    // and including the unlocked level in it, none after it.
    static int UnlockedCount(int world, int subWorld);
    // "unlocked/total" as the player reads it (Arabic-Indic digits).
    static std::string ProgressText(int unlocked, int total);
};

}  // namespace qb
