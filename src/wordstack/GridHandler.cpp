/*
 * Shows the word-stack board as tile objects and turns pointer movement into a selected word. The
 * letters live in board, the objects in tiles_ and the hint marks in hinted_; the three share row
 * and column indices and have to change together. Pointer events build a selection through Select
 * and end in OnWordSelected. A found word changes the three grids at once and the picture catches
 * up with tweens: first the falls, then, from LateUpdate, the column slides. numTilesMoving counts
 * the running moves and holds the slides back until it reaches zero.
 */
#include "wordstack/GridHandler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/CExtension.h"
#include "ui/Sound.h"

namespace qb::wordstack {

namespace {
void PlaySound(Sound::Others s) {
    if (Sound* snd = Sound::instance.get()) snd->Play(s, 1.0f);
}
TweenManager& Tweens() { return Engine::Get().tweens(); }
}  // namespace

void GridHandler::Awake() { instance = this; }

void GridHandler::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// Cells are square, so the tightest limit wins: with a maximum of 170, an area of 1000 by 1200 and
// 5 columns by 4 rows, min(170, 200, 300) gives 170. The early return avoids a division by zero
// and keeps the previous step.
void GridHandler::Layout() {
    if (board.rows <= 0 || board.cols <= 0) return;
    step_ = std::min(
        {maxTileSize, areaWidth / static_cast<float>(board.cols), areaHeight / static_cast<float>(board.rows)});
}

// Columns are centred on x = 0 and rows start at y = 0, half a step in. With 4 columns and a step
// of 100, column 0 is at -150, column 3 at 150 and row 0 at 50.
Vec3 GridHandler::CellLocal(int row, int col) const {
    return {(static_cast<float>(col) - (static_cast<float>(board.cols) - 1) / 2.f) * step_,
            (static_cast<float>(row) + 0.5f) * step_, 0};
}

// The inverse of CellLocal. Columns round because their centres fall on whole numbers after the
// shift; rows use floor because their centres lie at halves. With 4 columns and a step of 100, the
// point (-140, 130) gives column 0 (from 0.1) and row 1. A point outside lands on the board's
// edge, so a drag may leave the area.
GridPos GridHandler::NearestCell(Vec2 p) const {
    int col = static_cast<int>(std::lround(p.x / step_ + (static_cast<float>(board.cols) - 1) / 2.f));
    int row = static_cast<int>(std::floor(p.y / step_));
    return {std::clamp(row, 0, std::max(0, board.rows - 1)), std::clamp(col, 0, std::max(0, board.cols - 1))};
}

GameObject* GridHandler::TileAt(int row, int col) const {
    if (row < 0 || col < 0 || row >= static_cast<int>(tiles_.size()) || col >= static_cast<int>(tiles_[row].size()))
        return nullptr;
    return tiles_[row][col].get();
}

void GridHandler::Clear() {
    for (auto& row : tiles_)
        for (auto& t : row)
            if (GameObject* g = t.get()) {
                g->name = "OldTile";
                Engine::Get().Destroy(g);
            }
    tiles_.clear();
    hinted_.clear();
    pendingSlides_.clear();
    numTilesMoving = 0;
    selectState = SelectState::None;
    selectedGridCells.clear();
    selectedWord.clear();
    board = {};
}

GameObject* GridHandler::MakeTile(int row, int col, const std::string& letter) {
    GameObject* tile = gameObject()->CreateChild("Tile");
    tile->transform.MakeRect({step_ * 0.92f, step_ * 0.92f}, {0, 0});
    tile->transform.SetLocalPosition(CellLocal(row, col));
    auto* img = tile->AddComponent<Image>();
    img->shape = Image::Shape::RoundedRect;
    img->cornerRadius = step_ * 0.2f;
    img->outlineWidth = 4;
    img->shadowBlur = 0;
    img->raycastTarget = false;
    GameObject* label = tile->CreateChild("Letter");
    label->transform.MakeRect({step_ * 0.9f, step_ * 0.9f}, {0, step_ * 0.04f});
    auto* text = label->AddComponent<Text>();
    text->font = "NotoNaskhArabic-Bold";
    text->fontSize = step_ * 0.52f;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    CExtension::SetText(text, letter);
    StyleTile(tile, 0, false);
    return tile;
}

// The look is 0 for plain, 1 for selected and 2 for hinted. Animation starts at 1.3 and settles at
// normal size, replacing the 1.08 of a selected tile.
void GridHandler::StyleTile(GameObject* tile, int look, bool animate) {
    if (!tile) return;
    auto* img = tile->GetComponent<Image>();
    Color top = theme.tileTop, bottom = theme.tileBottom;
    if (look == 1) {
        top = theme.selectedTop;
        bottom = theme.selectedBottom;
    } else if (look == 2) {
        top = theme.hintTop;
        bottom = theme.hintBottom;
    }
    img->color = top;
    img->gradientBottom = bottom;
    img->outlineColor = Color{255, 255, 255, 200};
    if (GameObject* l = tile->FindChild("Letter", false))
        if (auto* t = l->GetComponent<Text>()) t->color = look == 1 ? Color{255, 255, 255, 255} : theme.letter;
    tile->transform.localScale = look == 1 ? Vec3{1.08f, 1.08f, 1} : Vec3::One();
    if (animate) {
        tile->transform.localScale = {1.3f, 1.3f, 1};
        Tweens().ScaleTo(tile, Vec3::One(), 0.35f).SetEase(Ease::OutBack);
    }
}

void GridHandler::Rename(int row, int col) {
    if (GameObject* t = TileAt(row, col)) t->name = "Tile_" + std::to_string(row) + "_" + std::to_string(col);
}

// Clear empties board first, so data must not refer to this grid's own board. Layout follows
// because MakeTile needs the new step.
void GridHandler::Setup(const BoardData& data) {
    Clear();
    board = data;
    Layout();
    tiles_.assign(static_cast<size_t>(board.rows), std::vector<Handle<GameObject>>(static_cast<size_t>(board.cols)));
    hinted_.assign(static_cast<size_t>(board.rows), std::vector<bool>(static_cast<size_t>(board.cols), false));
    for (int r = 0; r < board.rows; ++r)
        for (int c = 0; c < board.cols; ++c)
            if (!board.Blank(r, c)) {
                tiles_[r][c] = MakeTile(r, c, board.board[r][c]);
                Rename(r, c);
            }
}

void GridHandler::ApplyTheme(const Theme& t) {
    theme = t;
    for (int r = 0; r < static_cast<int>(tiles_.size()); ++r)
        for (int c = 0; c < static_cast<int>(tiles_[r].size()); ++c)
            StyleTile(TileAt(r, c), hinted_[r][c] ? 2 : 0, false);
}

Vec2 GridHandler::LocalPoint(const PointerEventData& e) const {
    int w = 0, h = 0;
    Engine::Get().ScreenSize(w, h);
    Vec2 canvas = Canvas::ScreenToCanvas(e.position, w, h);
    Vec3 origin = transform().position();
    return {canvas.x - origin.x, canvas.y - origin.y};
}

// Tiles leaving the selection are repainted first, and hinted_ gives them back their hint look.
// The sound follows the length: growing and shrinking each play one, while a change of direction
// with equal length is silent. The signal fires only when the word itself changes.
void GridHandler::Select(const std::vector<GridPos>& cells) {
    const size_t before = selectedGridCells.size();
    for (auto& p : selectedGridCells)
        if (std::find(cells.begin(), cells.end(), p) == cells.end())
            StyleTile(TileAt(p.row, p.col), hinted_[p.row][p.col] ? 2 : 0, false);
    for (auto& p : cells)
        if (GameObject* t = TileAt(p.row, p.col)) {
            StyleTile(t, 1, false);
            t->SetAsLastSibling();  // lifted on top
        }
    selectedGridCells = cells;
    std::string word = BoardRules::WordAt(board, cells);
    if (cells.size() > before)
        PlaySound(Sound::Others::tileSelected);
    else if (cells.size() < before)
        PlaySound(Sound::Others::tileDeselected);
    if (word != selectedWord) {
        selectedWord = word;
        OnSelectedWordChanged.Emit(selectedWord);
    }
}

void GridHandler::OnPointerDown(PointerEventData& e) {
    if (!inputEnabled || board.rows == 0) return;
    GridPos cell = NearestCell(LocalPoint(e));
    if (board.Blank(cell.row, cell.col)) return;
    selectState = SelectState::Selecting;
    selectStart = selectEnd = cell;
    selectedGridCells.clear();
    selectedWord.clear();
    Select(BoardRules::SelectionCells(board, selectStart, selectEnd));
}

void GridHandler::OnDrag(PointerEventData& e) {
    if (selectState != SelectState::Selecting) return;
    selectEnd = BoardRules::SnapEnd(selectStart, NearestCell(LocalPoint(e)));
    auto cells = BoardRules::SelectionCells(board, selectStart, selectEnd);
    if (cells != selectedGridCells) Select(cells);
}

void GridHandler::OnPointerUp(PointerEventData&) {
    if (selectState != SelectState::Selecting) return;
    selectState = SelectState::None;
    // Copied and cleared before the signal, so a listener that removes tiles or rebuilds the board
    // meets a grid with no selection.
    auto cells = selectedGridCells;
    std::string word = selectedWord;
    for (auto& p : cells) StyleTile(TileAt(p.row, p.col), hinted_[p.row][p.col] ? 2 : 0, false);
    selectedGridCells.clear();
    selectedWord.clear();
    OnWordSelected.Emit(word, cells);
}

// The tiles of the word leave tiles_ first, then RemoveWord updates board and reports the moves,
// which are replayed on tiles_ and hinted_. These grids are final on return, while tiles on screen
// may still be moving.
void GridHandler::NotifyWordFound(const std::vector<GridPos>& cells,
                                  const std::function<void(std::vector<GameObject*>)>& flyOut) {
    std::vector<GameObject*> leaving;
    for (auto& p : cells) {
        GameObject* t = TileAt(p.row, p.col);
        if (t) {
            t->name = "FoundTile";  // its cell's name goes to the tile that falls into it
            leaving.push_back(t);
        }
        if (p.row < static_cast<int>(tiles_.size()) && p.col < static_cast<int>(tiles_[p.row].size())) {
            tiles_[p.row][p.col] = nullptr;
            hinted_[p.row][p.col] = false;
        }
    }
    Removal removal = BoardRules::RemoveWord(board, cells);
    // Each move overwrites its target and empties its source, so the order of the falls matters:
    // with 2 to 1 and 3 to 2, the first has to be done first, or the tile in row 2 would be lost.
    for (auto& m : removal.falls) {
        GameObject* t = TileAt(m.from.row, m.from.col);
        tiles_[m.to.row][m.to.col] = t;
        hinted_[m.to.row][m.to.col] = hinted_[m.from.row][m.from.col];
        tiles_[m.from.row][m.from.col] = nullptr;
        hinted_[m.from.row][m.from.col] = false;
        Rename(m.to.row, m.to.col);
        if (!t) continue;
        Tweens().Kill(t, true);  // a tile still falling from an earlier find lands first
        ++numTilesMoving;
        Handle<GridHandler> self(this);
        Tweens()
            .MoveLocalTo(t, CellLocal(m.to.row, m.to.col), fallTime)
            .SetEase(Ease::InQuad)
            .SetDelay(0.12f)
            .OnComplete([self] {
                // Clear sets the count to zero on its own, and the limit keeps a callback that
                // comes later from pushing it negative.
                if (GridHandler* g = self.get()) g->numTilesMoving = std::max(0, g->numTilesMoving - 1);
            });
    }
    for (auto& [from, to] : removal.columnMoves) {
        for (int r = 0; r < board.rows; ++r) {
            if (!TileAt(r, from)) continue;
            tiles_[r][to] = tiles_[r][from];
            hinted_[r][to] = hinted_[r][from];
            tiles_[r][from] = nullptr;
            hinted_[r][from] = false;
            Rename(r, to);
        }
        // The cells change column now, but the slide on screen waits for LateUpdate, so the falls
        // are seen first.
        pendingSlides_.emplace_back(from, to);
    }
    if (leaving.size() != cells.size()) {
        // The letters on screen do not match the selection: nothing to animate.
        for (GameObject* t : leaving) Engine::Get().Destroy(t);
        return;
    }
    for (GameObject* t : leaving) Tweens().Kill(t, true);
    if (flyOut) {
        // flyOut takes over the tiles: the grid no longer holds them and will not destroy them.
        flyOut(leaving);
    } else {
        for (GameObject* t : leaving) Engine::Get().Destroy(t);
    }
}

// The recorded pairs only tell that a slide is due; the targets come from the tiles' present
// cells, so several finds share one pass. Tiles within half a unit of their column are skipped.
void GridHandler::LateUpdate() {
    if (numTilesMoving > 0 || pendingSlides_.empty()) return;
    pendingSlides_.clear();
    for (int r = 0; r < static_cast<int>(tiles_.size()); ++r)
        for (int c = 0; c < static_cast<int>(tiles_[r].size()); ++c)
            if (GameObject* t = TileAt(r, c)) {
                Vec3 target = CellLocal(r, c);
                if (std::fabs(t->transform.LocalOffset().x - target.x) < 0.5f) continue;
                ++numTilesMoving;
                Handle<GridHandler> self(this);
                Tweens().MoveLocalTo(t, target, slideTime).SetEase(Ease::OutQuad).OnComplete([self] {
                    if (GridHandler* g = self.get()) g->numTilesMoving = std::max(0, g->numTilesMoving - 1);
                });
            }
}

void GridHandler::Shake(const std::vector<GridPos>& cells) {
    for (auto& p : cells) {
        GameObject* t = TileAt(p.row, p.col);
        if (!t || Tweens().IsTweening(t)) continue;
        const Vec3 base = CellLocal(p.row, p.col);
        Handle<GameObject> h(t);
        // v runs from 0 to 1, giving three full swings whose width fades from 14 to 0. At v = 1/12
        // the sine is 1 and the offset about 12.8; at v = 1 the tile is back on its cell.
        Tweens()
            .Value(
                0, 1, 0.4f,
                [h, base](float v) {
                    if (GameObject* g = h.get())
                        g->transform.SetLocalPosition(
                            {base.x + std::sin(v * 6 * 3.14159265f) * 14 * (1 - v), base.y, 0});
                },
                t)
            .SetEase(Ease::Linear);
    }
}

void GridHandler::NotifyWordAlreadyFound(const std::vector<GridPos>& cells) { Shake(cells); }
void GridHandler::NotifyWordNotValid(const std::vector<GridPos>& cells) { Shake(cells); }

void GridHandler::ShowHint(const SelectableWord& word, int letterIndex, bool animate) {
    GridPos p = word.LetterCell(letterIndex);
    if (!TileAt(p.row, p.col)) return;
    // The mark outlives the paint: Select, OnPointerUp and ApplyTheme read it to restore the hint
    // look.
    hinted_[p.row][p.col] = true;
    StyleTile(TileAt(p.row, p.col), 2, animate);
}

void GridHandler::UpdateTileHints(const std::vector<SelectableWord>& words, const std::map<std::string, int>& tileHints,
                                  bool animate) {
    for (int r = 0; r < static_cast<int>(hinted_.size()); ++r)
        for (int c = 0; c < static_cast<int>(hinted_[r].size()); ++c)
            if (hinted_[r][c]) {
                hinted_[r][c] = false;
                StyleTile(TileAt(r, c), 0, false);
            }
    for (auto& [hintWord, count] : tileHints) {
        const std::string& w = hintWord;
        auto it = std::find_if(words.begin(), words.end(), [&w](const SelectableWord& s) { return s.word == w; });
        if (it == words.end()) continue;
        // The stored number is the index of the last hinted letter, so 0 marks one letter and 2
        // marks three; the length check stops at the word's end.
        for (int i = 0; i <= count && i < it->length; ++i) ShowHint(*it, i, animate);
    }
}

void GridHandler::MoveTilesTo(const BoardData& next) {
    // Each tile of the old board goes to a cell of the new board with its letter.
    std::map<std::string, std::vector<Handle<GameObject>>> byLetter;
    // Collected before board is replaced, because the letters are looked up in the old one.
    for (int r = 0; r < static_cast<int>(tiles_.size()); ++r)
        for (int c = 0; c < static_cast<int>(tiles_[r].size()); ++c)
            if (GameObject* t = TileAt(r, c)) byLetter[board.board[r][c]].push_back(t);
    board = next;
    Layout();
    tiles_.assign(static_cast<size_t>(board.rows), std::vector<Handle<GameObject>>(static_cast<size_t>(board.cols)));
    // All hint marks are dropped here; UpdateTileHints has to run again to mark the new cells.
    hinted_.assign(static_cast<size_t>(board.rows), std::vector<bool>(static_cast<size_t>(board.cols), false));
    for (int r = 0; r < board.rows; ++r)
        for (int c = 0; c < board.cols; ++c) {
            if (board.Blank(r, c)) continue;
            auto& pool = byLetter[board.board[r][c]];
            GameObject* t = nullptr;
            // Handles whose tile is gone are passed over; when the letter has no tile left, a new
            // one is made directly on its target cell.
            while (!pool.empty() && !t) {
                t = pool.back().get();
                pool.pop_back();
            }
            if (!t) t = MakeTile(r, c, board.board[r][c]);
            Tweens().Kill(t, true);
            t->transform.SetSize({step_ * 0.92f, step_ * 0.92f});
            StyleTile(t, 0, false);
            tiles_[r][c] = t;
            Rename(r, c);
            ++numTilesMoving;
            Handle<GridHandler> self(this);
            Tweens().MoveLocalTo(t, CellLocal(r, c), 0.45f).SetEase(Ease::InOutQuad).OnComplete([self] {
                if (GridHandler* g = self.get()) g->numTilesMoving = std::max(0, g->numTilesMoving - 1);
            });
        }
    // Letters that occur fewer times in the new board leave tiles in their pool. tiles_ no longer
    // holds these, so this is the last chance to remove them.
    for (auto& [letter, pool] : byLetter)
        for (auto& h : pool)
            if (GameObject* g = h.get()) {
                g->name = "OldTile";
                Engine::Get().Destroy(g);
            }
}

}  // namespace qb::wordstack
