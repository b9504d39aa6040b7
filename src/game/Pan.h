#pragma once
#include <string>
#include <vector>

#include "game/GameLevel.h"
#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class ParticleSystem;
class TextPreview;

// The letter wheel: places one tile per letter on a circle around `centerPoint`, keeps the order
// of the letters around the circle (stored per level) and shuffles it on request.
//
// Slot p lies at 90° + p·360°/n counter-clockwise from the centre's x axis (slot 0 on top);
// `indexes[p]` is the letter standing in slot p, and tile i (named "Letter_<i>") shows letter i
// of the level's word.
class Pan : public Component {
public:
    static inline Handle<Pan> instance;

    int numLetters = 0;
    std::string panWord;
    GameLevel gameLevel;
    float RADIUS = 110;
    int minNumLetter = 3;
    int maxNumLetter = 7;
    std::vector<Vec3> letterPositions;             // world, by slot
    std::vector<Vec3> letterLocalPositions;        // centre's frame, by slot
    std::vector<Handle<GameObject>> ImageLetters;  // by letter index
    std::vector<int> indexes;
    int world = 0, subWorld = 0, level = 0;
    Handle<GameObject> centerPoint;
    Handle<TextPreview> textPreview;
    int thisLevelNumLeters = 0;
    Handle<ParticleSystem> vortexFx;
    // Seconds a tile takes to reach its new slot after the shuffle button.
    float shuffleMoveTime = 0.3f;

    void Awake() override;
    void OnDestroy() override;

    void Load(const GameLevel& level);
    // The shuffle button.
    void Shuffle();

    // Circle radius for a wheel of n letters (110 for three or fewer, 120 for seven or more).
    float RadiusFor(int n) const;
    // Local slot positions for n slots at this radius.
    static std::vector<Vec3> SlotPositions(int n, float radius);
    // The letter order of a level with n letters: the stored one when it fits, otherwise the order
    // the level gets when first opened (0 .. n-1 shuffled with the level index as seed), which
    // is the same on every device. `seeded` tells which of the two it is; nothing is stored.
    static std::vector<int> LetterOrder(int world, int subWorld, int level, int n, bool* seeded = nullptr);
    // Shuffles `indexes` (unseeded) until the order differs from the one before; then rebuilds
    // the wheel word. A wheel of fewer than two letters has no other order and stays as it is.
    void Reshuffle();
    void RebuildPanWord();
    // Recomputes the slots' world positions from the centre's current placement (the window may
    // have been resized) and hands them to the drag input.
    void RefreshWorldPositions();
    // Marks the tiles of the collected slots as selected.
    void HighlightSlots(const std::vector<int>& slots);
    // The letter standing in each slot.
    const std::vector<std::string>& slotLetters() const { return slotLetters_; }

private:
    void PlaceTiles();
    std::vector<std::string> letters_;      // letters of the word, by letter index
    std::vector<std::string> slotLetters_;  // letters by slot
};

}  // namespace qb
