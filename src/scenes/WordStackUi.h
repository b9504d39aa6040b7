#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Signal.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Text;
class Image;
class FillMask;

namespace wordstack {
struct PackInfo;
struct LevelData;
struct LevelSaveData;
struct Theme;
}  // namespace wordstack

// The screens of the word-stack mode and the ways between them: the mode's main screen, the pack
// list with its level grids, the colour themes, the play screen, the level-complete panel and the
// mode's pop-ups. Lists are rebuilt from the manager's state whenever they are shown.
class WordStackUi : public Component {
public:
    static inline Handle<WordStackUi> instance;

    enum class Screen { Intro, Packs, Themes, Game };
    Screen screen = Screen::Intro;

    Handle<GameObject> canvas, popupLayer;
    Handle<Image> background;
    Handle<GameObject> intro, packs, packsContent, themes, themesContent, game;
    Handle<Text> playCaption, introMessage, modeCoinsText, extraCountText;
    Handle<GameObject> coinPill, extraButton, videoButton;
    std::vector<Handle<Text>> priceTexts;  // letter, tile, shuffle
    Handle<Image> accentBar;
    int expandedPack = -1;
    float videoFirstDelay = 10, videoRepeat = 15;

    void ShowScreen(Screen s);
    void ShowIntro() { ShowScreen(Screen::Intro); }
    void Back();
    void PlayButton();
    void RefreshIntro();
    void RebuildPacks();
    void RebuildThemes();
    void RefreshPrices();
    void RefreshExtraCount();
    void ChooseTheme(int index);
    void ApplyTheme(const wordstack::Theme& t);
    void OnLevelStarted(wordstack::PackInfo& pack, wordstack::LevelData& level, wordstack::LevelSaveData& save);
    void ShowLevelComplete(bool advanced);
    // Coins from a point (canvas units) to the coin counter; the counter counts them in as they land.
    void FlyCoins(int amount, Vec3 from, float delay);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A window open now or in the last frame holds the back key (it closes itself first).
    bool windowHeldBack_ = false;
    Routine VideoButtonTimer();
    Signal<>::Id themeSub_ = 0;
    RoutineId videoRoutine_ = 0;
};

}  // namespace qb
