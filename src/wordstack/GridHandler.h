#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Signal.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/input/PointerHandlers.h"
#include "wordstack/BoardRules.h"
#include "wordstack/ModeSettings.h"

namespace qb::wordstack {

// The board on screen: one tile object per letter (named "Tile_<row>_<col>", row 0 at the bottom),
// selection by dragging along a row or a column, and the tiles' falls and slides.
class GridHandler : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    static inline Handle<GridHandler> instance;

    enum class SelectState { None = 0, Selecting = 1 };

    // Scene settings: the board's area (reference units, the object's pivot at its bottom centre).
    float areaWidth = 1000, areaHeight = 860, maxTileSize = 170;
    float fallTime = 0.22f, slideTime = 0.3f;

    BoardData board;
    SelectState selectState = SelectState::None;
    GridPos selectStart, selectEnd;
    std::vector<GridPos> selectedGridCells;
    std::string selectedWord;
    int numTilesMoving = 0;
    bool inputEnabled = true;
    Theme theme;

    Signal<const std::string&> OnSelectedWordChanged;
    Signal<const std::string&, const std::vector<GridPos>&> OnWordSelected;

    void Setup(const BoardData& data);
    void Clear();
    // The tiles of a found word leave (their copies are handed to `flyOut` in letter order); the
    // tiles above fall and the columns close up once every fall has landed.
    void NotifyWordFound(const std::vector<GridPos>& cells,
                         const std::function<void(std::vector<GameObject*>)>& flyOut = nullptr);
    void NotifyWordAlreadyFound(const std::vector<GridPos>& cells);
    void NotifyWordNotValid(const std::vector<GridPos>& cells);
    // Marks letter `letterIndex` of the occurrence with the hint look.
    void ShowHint(const SelectableWord& word, int letterIndex, bool animate);
    // Re-applies stored tile hints to the occurrences now on the board.
    void UpdateTileHints(const std::vector<SelectableWord>& words, const std::map<std::string, int>& tileHints,
                         bool animate);
    // Moves the existing tiles to the places of a new board of the same letters.
    void MoveTilesTo(const BoardData& next);
    void ApplyTheme(const Theme& t);

    GameObject* TileAt(int row, int col) const;
    float TileStep() const { return step_; }
    Vec3 CellLocal(int row, int col) const;
    // The cell nearest to a point in the board's own units.
    GridPos NearestCell(Vec2 local) const;
    bool Busy() const { return numTilesMoving > 0 || !pendingSlides_.empty(); }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    GameObject* MakeTile(int row, int col, const std::string& letter);
    void StyleTile(GameObject* tile, int look, bool animate);  // 0 plain, 1 selected, 2 hint
    void Rename(int row, int col);
    void Select(const std::vector<GridPos>& cells);
    void Shake(const std::vector<GridPos>& cells);
    Vec2 LocalPoint(const PointerEventData& e) const;
    void Layout();

    std::vector<std::vector<Handle<GameObject>>> tiles_;
    std::vector<std::vector<bool>> hinted_;
    std::vector<std::pair<int, int>> pendingSlides_;
    float step_ = 150;
};

}  // namespace qb::wordstack
