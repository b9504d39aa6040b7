#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class ScrollRect;
class SnapScrollRect;
class Text;

// The level selection over the map: first the world pages (one card per sub-world with its
// progress), then, for the chosen sub-world, pages of level buttons (4 x 5 a page) that open on
// the page of the level to play. Only the pages next to the one in view hold buttons, so a
// sub-world's level records are read a page at a time. The close button and the back key leave.
class LevelGridScreen : public Component {
public:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 5;
    static constexpr int kPerPage = kColumns * kRows;
    static constexpr int kSortingOrder = 40;  // over the map's bars, under every window
    static inline Handle<LevelGridScreen> instance;

    // Builds the screen over the active scene (or brings back the one that is open).
    static LevelGridScreen* Open();
    void Close();
    // The level grid of a sub-world, in place of the world pages.
    void ShowLevels(int world, int subWorld);

    // The page holding a level, and the page the grid opens on.
    static int PageOf(int level) { return level / kPerPage; }
    static int OpeningPage(int world, int subWorld, int pageCount);

    Handle<GameObject> worldsView;
    Handle<GameObject> levelsView;
    Handle<Text> title;
    Handle<SnapScrollRect> levelPages;
    // Pages that hold their buttons.
    std::vector<bool> filled;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The page in view (the one nearest to the scroll position).
    int VisiblePage() const;
    // Fills the pages next to the visible one and the snap target, hides the others.
    void RefreshPages();

private:
    void FillPage(int page);
    bool mapCouldScroll_ = true;
    bool dialogWasShowing_ = false;
    int levelCount_ = 0;
};

}  // namespace qb
