/*
 * Turns pointer input into a word made of wheel slots. Each frame Update feeds the pointer samples
 * to TouchAlong, which edits `currentIndexes` through Touch and passes changes to the preview and
 * the wheel, and then the line is rebuilt and drawn. On release a drag's word goes to `wordSink`
 * or the word grid, while a tap on one tile adds to `spelled`, a separate list that is checked by
 * tapping the preview. The word itself is read from the preview's text, so the preview must be up
 * to date before a check.
 */
#include "game/LineDrawer.h"

#include <algorithm>
#include <cmath>

#include "game/Pan.h"
#include "game/TextPreview.h"
#include "game/WordRegion.h"
#include "platform/core/Engine.h"
#include "platform/fx/LineRenderer.h"
#include "platform/input/Input.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer2D.h"
#include "platform/tween/CatmullRomPath.h"
#include "progress/CurrencyHandler.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

void LineDrawer::Awake() {
    if (!instance) instance = this;
}

void LineDrawer::Start() {
    // Tries again, because the instance registered at Awake may have been destroyed since.
    if (!instance) instance = this;
    if (!lineRenderer) lineRenderer = gameObject()->GetComponent<LineRenderer>();
}

void LineDrawer::OnDestroy() {
    // Only the registered drawer clears the handle, so destroying a second one leaves the first in
    // place.
    if (instance == this) instance.reset();
}

TextPreview* LineDrawer::Preview() const { return textPreview ? textPreview.get() : TextPreview::instance.get(); }

Vec3 LineDrawer::ScreenToWorld(Vec2 pixel) const {
    int w, h;
    Engine::Get().ScreenSize(w, h);
    const Vec2 c = Canvas::ScreenToCanvas(pixel, w, h);
    return {c.x, c.y, 0.f};
}

bool LineDrawer::ScreenChangedSincePointer() const {
    int w, h;
    Engine::Get().ScreenSize(w, h);
    return w != pointerScreenW_ || h != pointerScreenH_;
}

void LineDrawer::KeepPointer(Vec3 p) {
    mousePoint = p;
    havePointer_ = true;
    Engine::Get().ScreenSize(pointerScreenW_, pointerScreenH_);
}

int LineDrawer::NearestSlot(Vec3 p, float* distance) const {
    int best = -1;
    float bestD = 0;
    for (size_t i = 0; i < letterPositions.size(); ++i) {
        float d = Vec3::Distance(letterPositions[i], p);
        if (best < 0 || d < bestD) {
            best = static_cast<int>(i);
            bestD = d;
        }
    }
    // With no slots the distance is 0, which would pass a radius test, so callers must check the
    // index as well.
    if (distance) *distance = bestD;
    return best;
}

bool LineDrawer::Touch(int a) {
    if (a < 0) return false;
    size_t n = currentIndexes.size();
    // Tested before the search below, which would find the slot and ignore it. With 2, 5, 3
    // collected, touching 5 drops the 3, while touching 2 or 3 changes nothing.
    if (n >= 2 && currentIndexes[n - 2] == a) {
        currentIndexes.pop_back();
        return true;
    }
    if (std::find(currentIndexes.begin(), currentIndexes.end(), a) == currentIndexes.end()) {
        currentIndexes.push_back(a);
        return true;
    }
    return false;
}

void LineDrawer::TouchAlong(Vec3 from, Vec3 to) {
    // Entry parameter of the segment into each slot's touch circle.
    struct Hit {
        float t;
        int slot;
    };
    // Fixed room for one segment's hits; the loop below stops once it is full.
    Hit hits[16];
    int count = 0;
    Vec2 a = from.xy(), d = to.xy() - from.xy();
    float dd = d.x * d.x + d.y * d.y;
    float r2 = RADIUS * RADIUS;
    for (size_t i = 0; i < letterPositions.size() && count < 16; ++i) {
        Vec2 c = letterPositions[i].xy();
        Vec2 f{a.x - c.x, a.y - c.y};
        float cc = f.x * f.x + f.y * f.y - r2;
        if (cc < 0) {  // the segment starts inside
            hits[count++] = {0.f, static_cast<int>(i)};
            continue;
        }
        // A segment without length, such as a press, can only hit circles it starts in; going on
        // would divide by zero.
        if (dd <= 1e-9f) continue;
        float b = f.x * d.x + f.y * d.y;
        float disc = b * b - dd * cc;
        if (disc < 0) continue;
        // The smaller root is where the segment enters the circle. For a circle of radius 1 at x =
        // 3 and a move from 0 to 10, dd is 100, cc is 8 and b is -30, so disc is 100 and t is 0.2,
        // which is x = 2.
        float t = (-b - std::sqrt(disc)) / dd;
        if (t >= 0 && t <= 1) hits[count++] = {t, static_cast<int>(i)};
    }
    std::sort(hits, hits + count, [](const Hit& x, const Hit& y) { return x.t < y.t; });
    bool changed = false;
    for (int k = 0; k < count; ++k) {
        // Within a circle the nearest slot rule decides, as for a single sample.
        Vec3 at = from + (to - from) * std::max(hits[k].t, 0.f);
        float dist = 0;
        int nearest = NearestSlot(at, &dist);
        // An entry point lies on the circle's edge, where rounding can put it just outside the
        // radius; the slot that was hit is used then.
        int slot = (nearest >= 0 && dist < RADIUS) ? nearest : hits[k].slot;
        changed |= Touch(slot);
    }
    // The end point itself, by the nearest-slot rule.
    float dist = 0;
    int nearest = NearestSlot(to, &dist);
    if (nearest >= 0 && dist < RADIUS) changed |= Touch(nearest);
    // Told once per segment, however many slots it crossed.
    if (changed) OnSlotsChanged();
}

bool LineDrawer::AddSpelled(int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= letterPositions.size()) return false;
    // The last letter is handled before the general search, which would refuse it as already used.
    if (!spelled.empty() && spelled.back() == slot) {
        RemoveLastSpelled();
        return true;
    }
    if (std::find(spelled.begin(), spelled.end(), slot) != spelled.end()) {
        if (TextPreview* tp = Preview()) tp->Shake();
        return false;
    }
    if (spelled.empty())
        if (TextPreview* tp = Preview()) tp->FadeIn();
    spelled.push_back(slot);
    ShowSpelled();
    return true;
}

void LineDrawer::RemoveLastSpelled() {
    if (spelled.empty()) return;
    spelled.pop_back();
    ShowSpelled();
}

void LineDrawer::ClearSpelled() {
    if (spelled.empty()) return;
    spelled.clear();
    if (Pan* p = Pan::instance.get()) p->HighlightSlots(spelled);
}

void LineDrawer::ShowSpelled() {
    if (Pan* p = Pan::instance.get()) p->HighlightSlots(spelled);
    if (TextPreview* tp = Preview()) {
        tp->SetDefaultColor();
        tp->SetIndexes(spelled);
        tp->SetActive(!spelled.empty());
    }
}

void LineDrawer::CheckSpelled() {
    if (spelled.empty()) return;
    // Copied before the spelled list is cleared, so the word survives the reset.
    std::string word = Preview() ? Preview()->prewTxt : std::string();
    ClearSpelled();
    if (wordSink)
        wordSink(word);
    else if (WordRegion* w = WordRegion::instance.get())
        w->CheckAnswer(word);
}

void LineDrawer::OnSlotsChanged() {
    // Stays set after backtracking to one slot, so that release counts as a drag and not as a tap.
    if (currentIndexes.size() > 1) leftFirstSlot_ = true;
    if (TextPreview* tp = Preview()) tp->SetIndexes(currentIndexes);
    if (Pan* p = Pan::instance.get()) p->HighlightSlots(currentIndexes);
}

void LineDrawer::RebuildPolyline() {
    points.clear();
    for (int s : currentIndexes)
        if (s >= 0 && static_cast<size_t>(s) < letterPositions.size())
            points.push_back(letterPositions[static_cast<size_t>(s)]);
    // A single slot always gets a line to the pointer. With more, the pointer is added only
    // outside the last slot's touch circle, so the line ends on the tile while the pointer rests
    // there.
    if (currentIndexes.size() == 1) {
        points.push_back(mousePoint);
    } else if (currentIndexes.size() > 1 && !points.empty()) {
        if (Vec3::Distance(points.back(), mousePoint) >= RADIUS) points.push_back(mousePoint);
    }
}

void LineDrawer::ClearLine() {
    points.clear();
    positions.clear();
    if (LineRenderer* l = lineRenderer.get()) l->SetPositionCount(0);
}

void LineDrawer::DrawLine() {
    // Nothing is redrawn after release; the last line stays visible until ClearLine.
    if (points.size() < 2 || !isDragging) return;
    positions = CatmullRomPath::Smooth(points, 8);
    if (LineRenderer* l = lineRenderer.get()) l->SetPositions(positions);
}

void LineDrawer::CancelDrag() {
    // Letters spelled by taps are dropped as well, so nothing half-entered is left.
    spelled.clear();
    isDragging = false;
    pressAccepted_ = false;
    onPointerUp = false;
    currentIndexes.clear();
    ClearLine();
    if (Pan* p = Pan::instance.get()) p->HighlightSlots(currentIndexes);
    if (TextPreview* tp = Preview()) {
        tp->prewTxt.clear();
        tp->SetActive(false);
    }
}

void LineDrawer::Update() {
    Engine& e = Engine::Get();
    Input& in = e.input();

    if (onPointerUp) {
        // While this holds, the whole update stops here, both the countdown and the input.
        if (CurrencyHandler::Alert()) return;
        // Counted in frames, not seconds: from 1 in steps of 0.05 the released line stays for
        // about 20 frames.
        pointerUp -= 0.05f;
        if (pointerUp <= 0) {
            onPointerUp = false;
            ClearLine();
        }
    }

    DialogController* dc = DialogController::instance.get();
    bool dialog = dc && dc->IsDialogShowing();
    if (dialog) {
        // A window opened over a drag: drop the drag, check nothing.
        if (isDragging || pressAccepted_) CancelDrag();
        return;
    }
    if (Pan* p = Pan::instance.get()) p->RefreshWorldPositions();

    bool down = in.GetMouseButtonDown();
    bool held = in.GetMouseButton();
    bool up = in.GetMouseButtonUp();

    if (down) {
        // With letters spelled one by one the preview keeps them until a drag takes over.
        if (TextPreview* tp = Preview(); tp && spelled.empty()) {
            tp->prewTxt.clear();
            tp->FadeIn();
        }
        onPointerUp = false;
        ClearLine();
        currentIndexes.clear();
        // A release counts only after a press seen here, so one whose press went to a dialog
        // checks nothing.
        pressAccepted_ = true;
        havePointer_ = false;
        leftFirstSlot_ = false;
    }

    // The release frame is included so that its last samples still collect slots before the word
    // is taken.
    if ((held || down || up) && pressAccepted_) {
        isDragging = true;
        onPointerUp = false;
        // Every sample of this frame, in order; the segment from the previous one is tested.
        for (const InputEvent& ev : in.frameEvents()) {
            // Only the first pointer draws; further fingers are ignored.
            if (ev.pointerId != 0) continue;
            if (ev.type == InputEvent::Type::PointerDown) {
                Vec3 p = ScreenToWorld(ev.position);
                KeepPointer(p);
                TouchAlong(p, p);
            } else if (ev.type == InputEvent::Type::PointerMove || ev.type == InputEvent::Type::PointerUp) {
                // Skips moves that came before this frame's press, which have no starting point.
                if (!havePointer_) continue;
                Vec3 p = ScreenToWorld(ev.position);
                TouchAlong(ScreenChangedSincePointer() ? p : mousePoint, p);
                KeepPointer(p);
                // Catches a drag that leaves its first tile without reaching another; the radius
                // is 0.37 * 192, about 71 units.
                if (currentIndexes.size() == 1 && !leftFirstSlot_ &&
                    Vec3::Distance(letterPositions[static_cast<size_t>(currentIndexes[0])], p) >= RADIUS)
                    leftFirstSlot_ = true;
            }
        }
        // No event of this frame gave a position, so the current one is used; the line needs an
        // end point.
        if (!havePointer_) KeepPointer(ScreenToWorld(in.mousePosition()));
        if (TextPreview* tp = Preview(); tp && (spelled.empty() || !currentIndexes.empty())) tp->SetActive(true);
        RebuildPolyline();
    }

    if (!held && pressAccepted_ && (up || isDragging)) {
        // Released (or the pointer was lost, e.g. the window lost focus): the word is checked.
        onPointerUp = true;
        isDragging = false;
        pressAccepted_ = false;
        pointerUp = 1;
        std::vector<int> touched;
        // Empties the live list while keeping the result, so the next press starts clean and the
        // highlight call below clears the wheel.
        touched.swap(currentIndexes);
        if (touched.size() == 1 && !leftFirstSlot_) {
            // A tap on one tile adds its letter to the word spelled one letter at a time.
            ClearLine();
            onPointerUp = false;
            AddSpelled(touched[0]);
            return;
        }
        if (touched.empty() && !spelled.empty()) {
            // A tap on the word checks it; a press elsewhere beside the tiles leaves it as it is.
            ClearLine();
            onPointerUp = false;
            if (TextPreview* tp = Preview(); tp && tp->PillContains(mousePoint)) {
                CheckSpelled();
                onPointerUp = true;
                pointerUp = 1;
            } else {
                ShowSpelled();
            }
            return;
        }
        // A real drag replaces whatever was spelled by taps. A press that touched no tile with
        // nothing spelled also gets here, with the preview text cleared at the press.
        spelled.clear();
        if (Pan* p = Pan::instance.get()) p->HighlightSlots(currentIndexes);
        std::string word = Preview() ? Preview()->prewTxt : std::string();
        if (wordSink)
            wordSink(word);
        else if (WordRegion* w = WordRegion::instance.get())
            w->CheckAnswer(word);
        return;
    }

    DrawLine();
}

}  // namespace qb
