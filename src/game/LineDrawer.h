#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class LineRenderer;
class TextPreview;

// The drag input of the wheel: reads the pointer every frame, collects the slots touched (with
// backtracking over the second-to-last one), draws the smoothed line and, on release, hands the
// drawn word to the grid.
//
// Every pointer sample of the frame is used and the segment between two samples is tested
// against the slots, so a fast flick that crosses a tile between two samples still collects it.
class LineDrawer : public Component {
public:
    static inline Handle<LineDrawer> instance;
    // Where a drawn word goes when a screen has no word grid (the daily exam); the grid otherwise.
    static inline std::function<void(const std::string&)> wordSink;
    // Canvas units per world unit: distances the game states in world units (the touch radius,
    // the bend of curved flights) are this many reference units (a screen is ten units tall).
    static constexpr float kWorldUnit = 192.f;

    std::vector<Vec3> letterPositions;  // slot positions in world space (from the wheel)
    std::vector<int> currentIndexes;
    std::vector<Vec3> points;
    std::vector<Vec3> positions;
    Handle<TextPreview> textPreview;
    Handle<LineRenderer> lineRenderer;
    Vec3 mousePoint;
    bool isDragging = false;
    float RADIUS = 0.37f * kWorldUnit;
    bool onPointerUp = false;
    float pointerUp = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Nearest slot to a point and its distance (-1 when there are no slots; first slot wins a tie).
    int NearestSlot(Vec3 p, float* distance = nullptr) const;
    // Applies one touch of slot a: backtrack when it is the second-to-last collected slot, append
    // it when new, ignore it otherwise. Returns whether the list changed.
    bool Touch(int a);
    // Feeds the pointer's move from `from` to `to` (world units): every slot whose touch circle the
    // segment enters is touched, in the order the segment reaches them.
    void TouchAlong(Vec3 from, Vec3 to);
    void RebuildPolyline();
    // Ends a drag without checking a word (a dialog opened, the pointer was lost).
    void CancelDrag();

    // Spelling without dragging: letters chosen one at a time (a tap on a tile, a typed key) make
    // up `spelled`, shown in the preview until it is checked. A drag starts afresh.
    std::vector<int> spelled;
    // Adds a slot; a slot already used is refused (the preview shakes). Tapping the last letter
    // again takes it back.
    bool AddSpelled(int slot);
    void RemoveLastSpelled();
    // Checks the spelled word exactly as a drag released over the same letters.
    void CheckSpelled();
    void ClearSpelled();

private:
    TextPreview* Preview() const;
    void ClearLine();
    void DrawLine();
    void OnSlotsChanged();
    Vec3 ScreenToWorld(Vec2 pixel) const;
    void ShowSpelled();
    bool pressAccepted_ = false;  // the drag's press was taken by the wheel
    bool leftFirstSlot_ = false;  // the pointer went beyond the first touched tile (not a tap)
    bool havePointer_ = false;
    // Screen size when `mousePoint` was taken: after a resize the pointer's canvas position jumps
    // without the finger moving, so no letters are swept between the two.
    int pointerScreenW_ = 0, pointerScreenH_ = 0;
    bool ScreenChangedSincePointer() const;
    void KeepPointer(Vec3 p);
};

}  // namespace qb
