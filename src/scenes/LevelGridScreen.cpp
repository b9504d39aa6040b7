/*
 * Builds the level selection in code and then runs it. Open creates the canvas with the world
 * card, whose onOpen callback leads to ShowLevels; that swaps in a grid of empty pages, and
 * FillPage gives a page its buttons once it comes near the view. levelPages, filled and
 * levelCount_ describe the current grid and are set in ShowLevels before RefreshPages reads them.
 * After that Update calls RefreshPages each frame, so dragging and snapping both bring pages in.
 * Button callbacks hold handles and check them, because their targets may be destroyed first.
 */
#include "scenes/LevelGridScreen.h"

#include <algorithm>
#include <cstdlib>

#include "navigation/LevelButton.h"
#include "navigation/MapCamera.h"
#include "navigation/SelectLevelController.h"
#include "navigation/WorldController.h"
#include "navigation/WorldItem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Canvas.h"
#include "platform/render/LayerCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/GameState.h"
#include "progress/Prefs.h"
#include "scenes/LandPicture.h"
#include "ui/ScrollRect.h"
#include "ui/SnapScrollRect.h"
#include "ui/dialogs/DialogController.h"
#include "ui/kit/UiKit.h"

namespace qb {

namespace {
using namespace ui;

const std::string kWorldsTitle = "العوالم";
const std::string kSubWorldName = "رحلة الحروف";
const std::string kPagePrefix = "الصفحة ";
const std::string kWorldPrefix = "العالم ";

constexpr Vec2 kButtonSize{216, 238};
constexpr Vec2 kCellStep{246, 262};
constexpr float kViewHeight = 1340;
constexpr float kViewTop = 250;  // below the top bar

constexpr Color kBackTop{92, 170, 226, 255};
constexpr Color kBackBottom{150, 214, 204, 255};
// Dark enough for the white number on a closed level.
constexpr Color kLockedTop{118, 110, 140, 255};
constexpr Color kLockedBottom{96, 88, 118, 255};
constexpr Color kTrack{236, 224, 204, 255};

// A scroll view of pages under the top bar, clipped to its rect.
ScrollRect* MakePager(GameObject* parent, const std::string& name, GameObject*& content) {
    GameObject* view = MakeRect(parent, name, {Canvas::kReferenceWidth, kViewHeight});
    view->transform.anchorMin = view->transform.anchorMax = {0.5f, 1};
    // The anchor is on the top edge and the position is that of the centre: 250 + 1340 / 2 puts it
    // 920 units down, so the view spans 250 to 1590.
    view->transform.anchoredPosition = {0, -kViewTop - kViewHeight / 2};
    view->AddComponent<RectMask>();
    // Catches drags that start between the cards.
    auto* pad = view->AddComponent<Image>();
    pad->color = {0, 0, 0, 0};
    content = MakeRect(view, "Content", {Canvas::kReferenceWidth, kViewHeight});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = true;
    scroll->vertical = false;
    // No glide after release: the pages snap instead.
    scroll->decelerationRate = 0;
    return scroll;
}

SnapScrollRect* AddSnap(ScrollRect* scroll) {
    auto* snap = scroll->gameObject()->AddComponent<SnapScrollRect>();
    snap->scroll = scroll;
    snap->speed = 60;
    snap->rightToLeft = true;
    return snap;
}

// The shape is decoration only: raycastTarget is off so touches pass by it to whatever lies
// beneath. Giving the same colour twice makes a flat pill, as the progress track does.
Image* Pill(GameObject* g, Color top, Color bottom, float radius) {
    auto* img = g->AddComponent<Image>();
    img->shape = Image::Shape::RoundedRect;
    img->cornerRadius = radius;
    img->color = top;
    img->gradientBottom = bottom;
    img->raycastTarget = false;
    return img;
}

GameObject* BuildWorldItem(GameObject* page, int subWorld, Handle<LevelGridScreen> screen) {
    // Cards are 700 high and stand 740 apart, which leaves a gap of 40: sub-world 0 is at y 0,
    // sub-world 1 at -740.
    GameObject* g = MakeRect(page, "WorldItem_" + std::to_string(subWorld), {900, 700}, {0, -740.0f * subWorld});
    Image* card = AddCard(g, palette::kCard, {250, 240, 222, 255}, 56);
    card->outlineWidth = 6;
    card->outlineColor = palette::kWhite;
    auto* item = g->AddComponent<WorldItem>();
    item->subWorldName = kSubWorldName;
    // The card outlives no guarantee about the screen, so the handle is checked on the call and a
    // click after the screen is gone does nothing.
    item->onOpen = [screen = std::move(screen)](int world, int sw) {
        if (LevelGridScreen* s = screen.get()) s->ShowLevels(world, sw);
    };
    Handle<WorldItem> hi(item);
    g->AddComponent<Button>()->AddListener([hi] {
        if (WorldItem* w = hi.get()) w->OnClick();
    });
    g->GetComponent<Button>()->pressedScale = 0.97f;

    // The pictures repeat after seven: sub-world 6 shows land 6 and sub-world 7 shows land 0
    // again.
    MakeRect(g, "Picture", {620, 390}, {0, 125})->AddComponent<LandPicture>()->land = subWorld % 7;
    Text* name = AddLabel(MakeRect(g, "Name", {800, 100}, {0, -125}), kSubWorldName, 66, palette::kInk,
                          TextAnchor::MiddleCenter, kTitleFont);
    item->nameText = name;

    GameObject* track = MakeRect(g, "ProgressTrack", {520, 52}, {90, -240});
    Pill(track, kTrack, kTrack, 26);
    GameObject* fill = MakeFill(track, "ProgressFill");
    Pill(fill, palette::kTeal, palette::kTealDeep, 26);
    item->progressFill = fill;
    GameObject* badge = MakeRect(g, "ProgressBadge", {220, 76}, {-290, -240});
    Image* b = Pill(badge, palette::kOrange, palette::kOrangeDeep, 38);
    b->outlineWidth = 4;
    b->outlineColor = palette::kWhite;
    // The title font has the slash.
    Text* progress =
        AddLabel(MakeFill(badge, "Progress", 8), "", 44, palette::kWhite, TextAnchor::MiddleCenter, kTitleFont);
    progress->outlineColor = {120, 50, 10, 90};
    item->progressText = progress;
    return g;
}

GameObject* BuildWorlds(GameObject* root, Handle<LevelGridScreen> screen) {
    GameObject* content = nullptr;
    ScrollRect* scroll = MakePager(root, "Worlds", content);
    GameObject* view = scroll->gameObject();
    // One world, one sub-world in this game; the pages take as many as there are.
    GameObject* page = MakeRect(content, "World_0", {Canvas::kReferenceWidth, kViewHeight});
    BuildWorldItem(page, 0, std::move(screen));
    // The hint and the caption are children of the view, not of the content, so they stay put
    // while the pages scroll. They must fit the view's mask, which reaches 670 units up and down
    // from its centre. Hiding the view in ShowLevels hides them too.
    MakeLabel(view, "WorldHint", "اختر رحلة لترى مراحلها", {900, 80}, {0, -460}, 44, palette::kWhite)
        ->GetComponent<Text>()
        ->outlineColor = {20, 60, 90, 110};
    SnapScrollRect* snap = AddSnap(scroll);
    GameObject* caption = MakeRect(view, "WorldCaption", {360, 96}, {0, 470});
    Image* bg = Pill(caption, {255, 255, 255, 210}, {255, 255, 255, 180}, 48);
    bg->outlineWidth = 4;
    bg->outlineColor = palette::kWhite;
    snap->tabName =
        AddLabel(MakeFill(caption, "WorldName", 10), "", 48, palette::kInk, TextAnchor::MiddleCenter, kTitleFont);
    snap->tabNamePrefix = kWorldPrefix;
    auto* worlds = view->AddComponent<WorldController>();
    worlds->scroll = scroll;
    worlds->snap = snap;
    return view;
}

// The offset is the first level of the page and is the same for each button made from this prefab:
// 40 for page 2. It is captured by value because the prefab runs after this function has returned.
Prefab LevelButtonTemplate(int levelOffset) {
    return [levelOffset](GameObject* page) {
        GameObject* g = MakeRect(page, "LevelButton", kButtonSize);
        auto* lb = g->AddComponent<LevelButton>();
        lb->levelOffset = levelOffset;

        // Makes the face for one state of the level. All three faces are built at full button size
        // on top of each other and handed to LevelButton, so only one of them should be active at
        // a time. Capturing by reference is fine here, as the lambda is used only while the button
        // is being built.
        auto picture = [&](const std::string& name, Color top, Color bottom, float outline) {
            GameObject* p = MakeFill(g, name);
            Image* face = AddCard(p, top, bottom, 40);
            face->shadowBlur = 14;
            face->shadowOffset = {0, -8};
            face->outlineWidth = outline;
            face->outlineColor = palette::kWhite;
            return p;
        };
        GameObject* solved = picture("SolvedPicture", palette::kTeal, palette::kTealDeep, 5);
        auto* star =
            MakeRect(solved, "Star", {58, 58}, {kButtonSize.x / 2 - 30, kButtonSize.y / 2 - 30})->AddComponent<Icon>();
        star->kind = Icon::Kind::Star;
        star->color = palette::kGold;
        GameObject* current = picture("CurrentPicture", palette::kOrange, palette::kOrangeDeep, 9);
        // Replaces the shadow the helper has just set with a wider orange one, so the level to
        // play seems to glow among the others.
        current->GetComponent<Image>()->shadowColor = {230, 120, 20, 120};
        current->GetComponent<Image>()->shadowBlur = 24;
        GameObject* locked = picture("LockedPicture", kLockedTop, kLockedBottom, 5);
        auto* lock =
            MakeRect(locked, "Lock", {50, 50}, {kButtonSize.x / 2 - 32, kButtonSize.y / 2 - 32})->AddComponent<Icon>();
        lock->kind = Icon::Kind::Lock;
        lock->color = palette::kWhite;
        lb->solvedPicture = solved;
        lb->currentPicture = current;
        lb->lockedPicture = locked;

        Text* number = AddLabel(MakeRect(g, "Number", {150, 84}, {0, 70}), "", 60, palette::kWhite);
        number->outlineColor = {40, 30, 60, 90};
        lb->numberText = number;

        GameObject* disc = MakeRect(g, "LetterDisc", {128, 128}, {0, -40});
        AddDisc(disc, {255, 255, 255, 235}, {248, 240, 228, 235});
        lb->lettersRoot = MakeRect(disc, "Letters", {128, 128});
        lb->letterFontSize = 32;
        lb->letterColor = palette::kInk;

        auto* button = g->AddComponent<Button>();
        Handle<LevelButton> h(lb);
        button->AddListener([h] {
            if (LevelButton* b = h.get()) b->OnClick();
        });
        lb->button = button;
        return g;
    };
}

GameObject* BuildLevels(GameObject* parent, int levelCount, Handle<SnapScrollRect>& snapOut, Handle<Text>& caption) {
    GameObject* root = MakeFill(parent, "LevelGrid");
    GameObject* content = nullptr;
    ScrollRect* scroll = MakePager(root, "Levels", content);
    GameObject* view = scroll->gameObject();
    // Rounds up, so a part-filled page still counts: 45 levels give (45 + 19) / 20 = 3 pages. With
    // no levels the division gives 0, and the lower bound keeps one empty page for the pager to
    // stand on.
    const int pages = std::max(1, (levelCount + LevelGridScreen::kPerPage - 1) / LevelGridScreen::kPerPage);
    for (int p = 0; p < pages; ++p)
        MakeRect(content, "Page_" + std::to_string(p), {Canvas::kReferenceWidth, kViewHeight});
    SnapScrollRect* snap = AddSnap(scroll);
    snapOut = snap;
    // Needs the pages to exist, so it comes after the loop. They are laid out while still empty;
    // their buttons are placed relative to the page and can come at any later time.
    WorldController::LayOutPages(view, content, true);

    // The footer belongs to the root rather than to the scroll view, so it neither scrolls nor
    // gets clipped by the view's mask.
    GameObject* footer = MakeRect(root, "LevelsFooter", {1080, 160});
    footer->transform.anchorMin = footer->transform.anchorMax = {0.5f, 0};
    footer->transform.anchoredPosition = {0, 190};
    GameObject* pill = MakeRect(footer, "PageCaption", {420, 100});
    Image* bg = Pill(pill, {255, 255, 255, 200}, {255, 255, 255, 170}, 50);
    bg->outlineWidth = 4;
    bg->outlineColor = palette::kWhite;
    caption = AddLabel(MakeFill(pill, "PageText", 10), "", 46, palette::kInk);
    Handle<SnapScrollRect> hs(snap);
    // Pages run from the right: the next page comes in from the left.
    MakeIconButton(footer, "ButtonPreviousPage", Icon::Kind::Back, 128, {380, 0}, ButtonStyle::Secondary, [hs] {
        if (SnapScrollRect* s = hs.get()) s->PreviousPage();
    });
    MakeIconButton(footer, "ButtonNextPage", Icon::Kind::Forward, 128, {-380, 0}, ButtonStyle::Secondary, [hs] {
        if (SnapScrollRect* s = hs.get()) s->NextPage();
    });
    return root;
}

// Centres the grid on the page, using the sibling index as the cell number. Cell 0 is at the top
// right, x = 1.5 * 246 = 369 and y = 2 * 262 = 524; cell 5 is column 1, row 1, at 123, 262; cell
// 19 ends at -369, -524. The page may hold nothing but level buttons, since another child would
// take a cell and shift those after it.
void PlaceButtons(GameObject* page) {
    for (auto& child : page->children()) {
        int k = child->GetSiblingIndex();
        // Rows read right to left, top to bottom.
        int col = k % LevelGridScreen::kColumns, row = k / LevelGridScreen::kColumns;
        float x = (static_cast<float>(LevelGridScreen::kColumns - 1) / 2 - static_cast<float>(col)) * kCellStep.x;
        float y = (static_cast<float>(LevelGridScreen::kRows - 1) / 2 - static_cast<float>(row)) * kCellStep.y;
        child->transform.anchoredPosition = {x, y};
    }
}
}  // namespace

LevelGridScreen* LevelGridScreen::Open() {
    // At most one screen is open: Awake fills instance, and a second call returns that screen in
    // the state it is in, even if it already shows levels.
    if (LevelGridScreen* open = instance.get()) return open;
    GameObject* root = Engine::Get().Instantiate([](GameObject*) {
        GameObject* r = MakeCanvas(nullptr, "LevelGridScreen", kSortingOrder);
        r->AddComponent<SelectLevelController>();
        // Still pages are drawn once and copied (the background below makes the layer opaque).
        r->AddComponent<LayerCache>();
        auto* screen = r->AddComponent<LevelGridScreen>();
        Handle<LevelGridScreen> hs(screen);
        // Opaque, and it takes every touch away from the map below.
        MakeBackground(r, kBackTop, kBackBottom)->GetComponent<Image>()->raycastTarget = true;

        GameObject* top = MakeRect(r, "TopBar", {1080, 200});
        top->transform.anchorMin = top->transform.anchorMax = {0.5f, 1};
        top->transform.anchoredPosition = {0, -120};
        GameObject* ribbon = MakeRect(top, "Header", {560, 136});
        Image* rb = AddCard(ribbon, palette::kOrange, palette::kOrangeDeep, 68);
        rb->outlineWidth = 6;
        rb->outlineColor = palette::kWhite;
        rb->shadowBlur = 16;
        Text* t = AddLabel(MakeRect(ribbon, "Title", {500, 136}, {0, 4}), kWorldsTitle, 64, palette::kWhite,
                           TextAnchor::MiddleCenter, kTitleFont);
        t->outlineColor = {120, 50, 10, 90};
        screen->title = t;
        MakeIconButton(top, "ButtonCloseLevels", Icon::Kind::Close, 128, {-430, 0}, ButtonStyle::Danger, [hs] {
            if (LevelGridScreen* s = hs.get()) s->Close();
        });
        screen->worldsView = BuildWorlds(r, hs);
        return r;
    });
    return root->GetComponent<LevelGridScreen>();
}

// Keeps the map from scrolling under the screen. The earlier value is saved rather than assumed to
// be true, so a map that was already locked is still locked after this screen goes.
void LevelGridScreen::Awake() {
    instance = this;
    if (MapCamera* cam = MapCamera::instance.get()) {
        mapCouldScroll_ = cam->canScroll;
        cam->canScroll = false;
    }
}

void LevelGridScreen::OnDestroy() {
    // Clears the handle only if it still refers to this screen, so a newer one would not be
    // forgotten.
    if (instance.get() == this) instance.reset();
    if (MapCamera* cam = MapCamera::instance.get()) cam->canScroll = mapCouldScroll_;
}

// Map scrolling is given back in OnDestroy, not here, so it also returns when the screen is
// destroyed in some other way.
void LevelGridScreen::Close() { Engine::Get().Destroy(gameObject()); }

// Only the sub-world being played has a level to open on; the others start at page 0. Unlocked
// level 47 is on page 47 / 20 = 2, but with just two pages the clamp gives 1. A page count of 0
// gives page 0, as the upper bound is kept from going negative.
int LevelGridScreen::OpeningPage(int world, int subWorld, int pageCount) {
    if (world != Prefs::unlockedWorld() || subWorld != Prefs::unlockedSubWorld()) return 0;
    return std::clamp(PageOf(Prefs::unlockedLevel()), 0, std::max(0, pageCount - 1));
}

// May be called again for another sub-world: the old grid is destroyed and a new one built. The
// title comes from GameState and not from the arguments, so currentSubWorldName must be set for
// this sub-world before the call.
void LevelGridScreen::ShowLevels(int world, int subWorld) {
    if (GameObject* w = worldsView.get()) w->SetActive(false);
    if (GameObject* old = levelsView.get()) Engine::Get().Destroy(old);
    if (Text* t = title.get()) SetLabel(t, GameState::currentSubWorldName);
    levelCount_ = WorldItem::LevelCount(world, subWorld);
    const int count = levelCount_;
    Handle<Text> caption;
    Handle<SnapScrollRect> snap;
    GameObject* view =
        Engine::Get().Instantiate([&](GameObject*) { return BuildLevels(gameObject(), count, snap, caption); });
    levelsView = view;
    levelPages = snap;
    SnapScrollRect* s = snap.get();
    // One flag a page, all false as the new pages are empty. RefreshPages indexes this by the
    // content's children, so screens must equal the number of pages built.
    filled.assign(static_cast<size_t>(s->screens), false);
    s->tabName = caption;
    s->tabNamePrefix = kPagePrefix;
    // The arrows fade at the ends.
    Handle<CanvasGroup> prev(view->FindChild("ButtonPreviousPage")->AddComponent<CanvasGroup>());
    Handle<CanvasGroup> next(view->FindChild("ButtonNextPage")->AddComponent<CanvasGroup>());
    const int last = s->screens - 1;
    // With three pages, page 0 fades only the previous arrow and page 2 only the next one; a
    // single page fades both. It is set before SetPage so that it is in place for the opening
    // page.
    s->onPageChanged = [prev, next, last](int page) {
        if (CanvasGroup* g = prev.get()) g->alpha = page > 0 ? 1.0f : 0.45f;
        if (CanvasGroup* g = next.get()) g->alpha = page < last ? 1.0f : 0.45f;
    };
    s->SetPage(OpeningPage(world, subWorld, s->screens));
    // Fills the opening page now instead of waiting for the next Update, so the grid does not
    // appear empty.
    RefreshPages();
}

int LevelGridScreen::VisiblePage() const {
    SnapScrollRect* s = levelPages.get();
    ScrollRect* scroll = s ? s->scroll.get() : nullptr;
    if (!scroll) return 0;
    // Works from the scroll position and not from the snap index, so it follows the finger during
    // a drag.
    return s->NearestPage(s->Position());
}

void LevelGridScreen::RefreshPages() {
    SnapScrollRect* s = levelPages.get();
    ScrollRect* scroll = s ? s->scroll.get() : nullptr;
    GameObject* content = scroll ? scroll->content.get() : nullptr;
    if (!content) return;
    const int seen = VisiblePage();
    for (int p = 0; p < static_cast<int>(content->children().size()); ++p) {
        // The snap target counts as well as the page in view, so its buttons are ready before the
        // scroll arrives. With page 0 in view and page 5 as the target, pages 0, 1, 4, 5 and 6 are
        // near; 2 and 3 wait until the scroll reaches them.
        bool near = std::abs(p - seen) <= 1 || std::abs(p - s->index) <= 1;
        // A page is filled once and afterwards only hidden or shown, so coming back to it builds
        // nothing.
        if (near && !filled[static_cast<size_t>(p)]) FillPage(p);
        GameObject* page = content->children()[static_cast<size_t>(p)].get();
        if (page->activeSelf() != near) page->SetActive(near);
    }
}

// Relies on the caller for a living pager and content and for a page not yet filled; a second call
// would add a second set of buttons.
void LevelGridScreen::FillPage(int page) {
    SnapScrollRect* s = levelPages.get();
    GameObject* content = s->scroll->content.get();
    GameObject* pageObj = content->children()[static_cast<size_t>(page)].get();
    filled[static_cast<size_t>(page)] = true;
    const int first = page * kPerPage;
    // The last page may be short: with 45 levels, page 2 runs from 40 up to but not including 45,
    // five buttons.
    const int last = std::min(levelCount_, first + kPerPage);
    Engine& e = Engine::Get();
    Prefab button = LevelButtonTemplate(first);
    for (int level = first; level < last; ++level) {
        GameObject* b = e.Instantiate(button, pageObj);
        b->name = "LevelButton_" + std::to_string(level + 1);
    }
    // Comes after the loop so that every button already has its final sibling index.
    PlaceButtons(pageObj);
}

void LevelGridScreen::Update() {
    DialogController* d = DialogController::instance.get();
    const bool dialog = d && d->IsDialogShowing();
    // A window over the screen takes the back key first (also in the frame it closes).
    if (Engine::Get().input().GetKeyDown(Key::Escape) && !dialog && !dialogWasShowing_) {
        Close();
        return;
    }
    // Remembered for one more frame: if a window closes on the back key before this Update runs,
    // dialog is already false, and only the value from the frame before stops the same key press
    // from closing the screen too.
    dialogWasShowing_ = dialog;
    // Empty until ShowLevels has run, so the world pages need no refresh.
    if (levelPages) RefreshPages();
}

}  // namespace qb
