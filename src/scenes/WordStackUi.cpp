/*
 * Runs the word-stack screens once the scene is built: it switches between them, fills their texts
 * and lists, and answers events from the managers. Start hooks up those events and opens the
 * intro. Starting a level is a round trip: a button asks GameManager_, and its onLevelStarted
 * event brings OnLevelStarted here, which shows the game screen and sets up the controller. The
 * pack and theme lists are not updated in place but cleared and rebuilt. Managers and interface
 * parts are reached through handles that are checked before use, so a missing one is skipped.
 */
#include "scenes/WordStackUi.h"

#include <algorithm>

#include "game/FillMask.h"
#include "navigation/BackKey.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/CurrencyController.h"
#include "rewards/RewardDialogController.h"
#include "scenes/HudWidgets.h"
#include "scenes/WordStackPopups.h"
#include "services/AdManager.h"
#include "ui/CUtils.h"
#include "ui/CurrencyBallance.h"
#include "ui/PluginExtension.h"
#include "ui/Sound.h"
#include "ui/kit/UiKit.h"
#include "wordstack/DailyGiftManager.h"
#include "wordstack/GameController_.h"
#include "wordstack/GameManager_.h"
#include "wordstack/GridHandler.h"
#include "wordstack/LevelBtn.h"
#include "wordstack/TapsellRewardAdsWordStack.h"
#include "wordstack/ThemeManager.h"
#include "wordstack/WordListHandler.h"

namespace qb {

namespace {
using namespace ui;
using namespace wordstack;

// For text the player sees. Object names such as "LevelBtn_12" use plain std::to_string and keep
// ordinary digits.
std::string Digits(int n) { return PluginExtension::ConvertArabicNumerals(std::to_string(n)); }
void PlaySound(Sound::Others s) {
    if (Sound* snd = Sound::instance.get()) snd->Play(s, 1.0f);
}
// Destroys what is inside g but keeps g itself, so the content handles and the scroll view's link
// to them remain good through a rebuild.
void ClearChildren(GameObject* g) {
    if (!g) return;
    for (auto& c : g->children()) Engine::Get().Destroy(c.get());
}
}  // namespace

void WordStackUi::Awake() { instance = this; }

// The theme event belongs to ThemeManager, so the subscription is taken back here. The instance is
// cleared only if it still points to this object; a newer one that has replaced it is left alone.
void WordStackUi::OnDestroy() {
    if (ThemeManager* t = ThemeManager::instance.get()) t->onThemeChanged.Disconnect(themeSub_);
    if (instance.get() == this) instance = nullptr;
}

// The callbacks capture a handle instead of a bare pointer, because the managers keep them and may
// call after this object has gone.
void WordStackUi::Start() {
    Handle<WordStackUi> self(this);
    if (GameManager_* m = GameManager_::instance.get()) {
        m->onLevelStarted = [self](PackInfo& p, LevelData& l, LevelSaveData& s) {
            if (WordStackUi* u = self.get()) u->OnLevelStarted(p, l, s);
        };
        m->onCoinsAnimate = [self](int amount, Vec3 from, float delay) {
            if (WordStackUi* u = self.get()) u->FlyCoins(amount, from, delay);
        };
        m->onExtraWordsChanged = [self] {
            if (WordStackUi* u = self.get()) u->RefreshExtraCount();
        };
    }
    if (ThemeManager* t = ThemeManager::instance.get()) {
        themeSub_ = t->onThemeChanged.Connect([self](const Theme& th) {
            if (WordStackUi* u = self.get()) u->ApplyTheme(th);
        });
        // The subscription only reports later changes, so the theme already in use has to be
        // applied once by hand.
        ApplyTheme(t->ActiveTheme());
    }
    if (DailyGiftManager* d = DailyGiftManager::instance.get()) {
        d->showGiftPopup = [] {
            if (WordStackPopups* p = WordStackPopups::instance.get()) p->ShowDailyGift();
        };
        // A gift that is due opens before the intro is shown. That works because ShowScreen does
        // not touch pop-ups, so the gift stays open over the intro.
        if (d->GiftDue()) d->showGiftPopup();
    }
    ShowScreen(Screen::Intro);
}

// One press of the key does one thing. A held window or a reward box swallows it, otherwise an
// open pop-up closes, and only when none of these apply does it act as the back button.
void WordStackUi::Update() {
    // Called ahead of the key test so that it runs on every frame, not just on those with a key
    // press.
    const bool windowHeld = BackKey::Held(windowHeldBack_);
    if (!Engine::Get().input().GetKeyDown(Key::Escape)) return;
    // An open window, and the reward boxes, take the key first.
    if (windowHeld || RewardDialogController::TakesBackKey()) return;
    if (WordStackPopups* p = WordStackPopups::instance.get(); p && p->IsOpen()) {
        p->Close();
        return;
    }
    Back();
}

// Leaves exactly one of the four screens active. The intro and the two lists are refreshed on each
// showing, so they pick up levels finished or themes bought since the last time. The game screen
// gets its content from OnLevelStarted instead.
void WordStackUi::ShowScreen(Screen s) {
    screen = s;
    if (GameObject* g = intro.get()) g->SetActive(s == Screen::Intro);
    if (GameObject* g = packs.get()) g->SetActive(s == Screen::Packs);
    if (GameObject* g = themes.get()) g->SetActive(s == Screen::Themes);
    if (GameObject* g = game.get()) g->SetActive(s == Screen::Game);
    // Outside the game nothing needs the video button, so its endless timer is stopped here. Zero
    // marks that no routine is running.
    if (s != Screen::Game && videoRoutine_) {
        StopRoutine(videoRoutine_);
        videoRoutine_ = 0;
    }
    if (s == Screen::Intro) RefreshIntro();
    if (s == Screen::Packs) RebuildPacks();
    if (s == Screen::Themes) RebuildThemes();
}

// The lists and the game go back to the intro; the intro leaves the scene. Progress is saved on
// the way out of the game and the intro, while a theme choice was already saved by ChooseTheme.
void WordStackUi::Back() {
    if (Sound* snd = Sound::instance.get()) snd->PlayButton();
    if (screen == Screen::Intro) {
        // Back to the home screen; the record is written as the scene goes.
        if (GameManager_* m = GameManager_::instance.get()) m->SaveNow();
        CUtils::LoadScene(0, true);
        // Returns so that no screen is switched on while the scene is being left.
        return;
    }
    if (screen == Screen::Game)
        if (GameManager_* m = GameManager_::instance.get()) m->SaveNow();
    ShowScreen(Screen::Intro);
}

// Does not change the screen itself: a level that starts does so through OnLevelStarted. If none
// can start, the player stays on the intro and hears the alert.
void WordStackUi::PlayButton() {
    GameManager_* m = GameManager_::instance.get();
    if (!m) return;
    if (!m->StartNextLevel()) PlaySound(Sound::Others::alert);
}

void WordStackUi::RefreshIntro() {
    GameManager_* m = GameManager_::instance.get();
    if (!m) return;
    const int next = m->LastCompletedLevel() == 0 ? 1 : m->NextLevelNumber();
    if (Text* t = playCaption.get()) {
        // With 60 levels, a next number of 61 means that all are done. The second test covers a
        // count of zero, where level 1 would also be past the end: the caption then shows level 1
        // instead of claiming that everything is finished.
        if (next > m->LevelCount() && m->LevelCount() > 0)
            SetLabel(t, "أنهيت كل المراحل");
        else
            SetLabel(t, "مرحلة " + Digits(next));
    }
    if (Text* t = introMessage.get()) {
        t->gameObject()->SetActive(!m->contentError.empty());
        SetLabel(t, m->contentError);
    }
}

// Lays the packs out from top to bottom, with the levels of the one expanded pack under its card.
// expandedPack holds that pack's index or -1 for none, so opening one closes another. It is kept
// between rebuilds, so the same pack is still open when the player returns.
void WordStackUi::RebuildPacks() {
    GameObject* content = packsContent.get();
    GameManager_* m = GameManager_::instance.get();
    if (!content || !m) return;
    ClearChildren(content);
    // The top edge of the next item, counted down from the top of the content. A card 150 high is
    // centred 75 below it, and the step of 170 leaves a gap of 20.
    float y = -30;
    Handle<WordStackUi> self(this);
    for (int p = 0; p < static_cast<int>(m->packInfos.size()); ++p) {
        PackInfo& pack = m->packInfos[p];
        // A pack counts as locked while its first level is locked.
        const bool locked = m->IsLevelLocked(pack.FromLevelNumber);
        const int done = m->CompletedInPack(pack);
        const int size = static_cast<int>(pack.LevelDatas.size());
        GameObject* card = MakeRect(content, "Pack_" + std::to_string(p), {960, 150}, {0, y - 75});
        card->transform.anchorMin = card->transform.anchorMax = {0.5f, 1};
        Image* img = AddCard(card, locked ? Color{232, 228, 236, 255} : palette::kCard,
                             locked ? Color{210, 204, 218, 255} : palette::kCardEdge, 40);
        img->raycastTarget = true;
        auto* b = card->AddComponent<Button>();
        b->pressedScale = 0.97f;
        // Captures the index, not the pack. A locked pack opens too, so the player can look at its
        // levels; the locks are then shown on the level buttons.
        b->AddListener([self, p] {
            if (WordStackUi* u = self.get()) {
                u->expandedPack = u->expandedPack == p ? -1 : p;
                u->RebuildPacks();
            }
        });
        MakeLabel(card, "Name", pack.displayName, {420, 90}, {220, 12}, 56, locked ? palette::kInkSoft : palette::kInk,
                  TextAnchor::MiddleRight);
        MakeLabel(card, "Range", "المراحل " + Digits(pack.FromLevelNumber) + " إلى " + Digits(pack.ToLevelNumber),
                  {420, 60}, {220, -42}, 34, palette::kInkSoft, TextAnchor::MiddleRight);
        MakeLabel(card, "Progress", Digits(done) + " / " + Digits(size), {200, 80}, {-230, 10}, 48,
                  done == size ? palette::kTealDeep : palette::kOrangeDeep)
            ->GetComponent<Text>()
            ->font = kTitleFont;  // the body font has no slash
        FillMask* bar = MakeProgressTrack(card, "Bar", {220, 22}, {-230, -42});
        // An empty pack would divide by zero; with the floor of 1 its bar shows 0 / 1 = 0.
        if (bar) bar->fillAmount = static_cast<float>(done) / static_cast<float>(std::max(1, size));
        GameObject* icon = MakeRect(card, "State", {70, 70}, {-400, 0});
        icon->AddComponent<Icon>()->kind = locked ? Icon::Kind::Lock : Icon::Kind::Grid;
        y -= 170;
        if (expandedPack != p) continue;
        // The pack's levels, five to a row, right to left.
        const int rows = (size + 4) / 5;
        GameObject* grid = MakeRect(content, "Levels_" + std::to_string(p), {960, rows * 170.f}, {0, y - rows * 85.f});
        grid->transform.anchorMin = grid->transform.anchorMax = {0.5f, 1};
        for (int i = 0; i < size; ++i) {
            const int n = pack.LevelDatas[i].levelNumber;
            // The column runs from 360 on the right to -360 on the left.
            const float bx = 360.f - 180.f * static_cast<float>(i % 5);
            const int row = i / 5;
            // Measured from the grid's centre. With 3 rows the centres are at 170, 0 and -170.
            const float by = rows * 85.f - 85.f - 170.f * static_cast<float>(row);
            GameObject* btn = MakeRect(grid, "LevelBtn_" + std::to_string(n), {150, 150}, {bx, by});
            Image* bi = AddCard(btn, palette::kOrange, palette::kOrangeDeep, 36);
            bi->outlineWidth = 5;
            bi->outlineColor = palette::kWhite;
            auto* button = btn->AddComponent<Button>();
            auto* lb = btn->AddComponent<LevelBtn>();
            lb->levelBtn = button;
            lb->levelTxt = MakeLabel(btn, "Number", "", {130, 110}, {0, 6}, 64, palette::kWhite)->GetComponent<Text>();
            GameObject* lock = MakeRect(btn, "Lock", {60, 60}, {-48, -48});
            lock->AddComponent<Icon>()->kind = Icon::Kind::Lock;
            lb->lockedIcon = lock;
            GameObject* current = MakeRect(btn, "Current", {56, 56}, {52, 52});
            current->AddComponent<Icon>()->kind = Icon::Kind::Star;
            lb->CurrentLevelIcon = current;
            // Comes after the button, text and icons have been assigned, since these are the parts
            // LevelBtn has to work with.
            lb->SetUp(n);
            if (m->IsLevelLocked(n)) {
                // Overrides the orange the card was made with, after SetUp has run.
                bi->color = {206, 200, 214, 255};
                bi->gradientBottom = Color{160, 152, 176, 255};
            }
            // StartLevel takes the pack's index and the place within the pack, not the level
            // number n printed on the button.
            button->AddListener([p, i] {
                if (GameManager_* mm = GameManager_::instance.get()) mm->StartLevel(p, i);
            });
        }
        y -= rows * 170.f + 20;
    }
    // y is negative by now. Three closed packs end at -30 - 3 * 170 = -540, which gives a height
    // of 580 including 40 of space at the bottom.
    content->transform.SetSize({1080, -y + 40});
}

void WordStackUi::RebuildThemes() {
    GameObject* content = themesContent.get();
    ThemeManager* tm = ThemeManager::instance.get();
    GameManager_* m = GameManager_::instance.get();
    if (!content || !tm || !m) return;
    ClearChildren(content);
    GameObject* coins = MakePill(content, "ModeCoins", {520, 100}, {0, -70});
    coins->transform.anchorMin = coins->transform.anchorMax = {0.5f, 1};
    GameObject* coin = MakeRect(coins, "Coin", {80, 80}, {-200, 0});
    coin->AddComponent<Icon>()->kind = Icon::Kind::Coin;
    // The old label went with the cleared children, so the handle is set again on each rebuild.
    modeCoinsText = MakeLabel(coins, "ModeCoinsText", "رصيد الألوان: " + Digits(m->progress.NumCoins), {400, 84},
                              {30, 0}, 44, palette::kInk)
                        ->GetComponent<Text>();
    // The coin pill reaches down to -120, so the first card starts 30 below it. From there each
    // card takes 210: 190 for itself and 20 as a gap.
    float y = -150;
    Handle<WordStackUi> self(this);
    for (int i = 0; i < static_cast<int>(tm->Themes.size()); ++i) {
        const Theme& t = tm->Themes[i];
        const bool locked = tm->IsLocked(i);
        const bool active = tm->ActiveThemeIndex == i;
        GameObject* card = MakeRect(content, "Theme_" + std::to_string(i), {960, 190}, {0, y - 95});
        card->transform.anchorMin = card->transform.anchorMax = {0.5f, 1};
        Image* img = AddCard(card, palette::kCard, palette::kCardEdge, 40);
        img->raycastTarget = true;
        if (active) {
            img->outlineWidth = 8;
            img->outlineColor = t.accent;
        }
        auto* b = card->AddComponent<Button>();
        b->pressedScale = 0.97f;
        b->AddListener([self, i] {
            if (WordStackUi* u = self.get()) u->ChooseTheme(i);
        });
        // The theme's picture: its background with three tiles on it.
        GameObject* swatch = MakeRect(card, "Picture", {330, 150}, {-290, 0});
        // The picture uses the colours of the listed theme, not of the active one, so it works as
        // a preview. The middle tile is drawn as selected to show those colours too.
        Image* sw = AddCard(swatch, t.backgroundTop, t.backgroundBottom, 28);
        sw->shadowBlur = 0;
        sw->raycastTarget = false;
        const char* letters[] = {"ل", "و", "ن"};
        for (int k = 0; k < 3; ++k) {
            // Placed at 95, 0 and -95, from right to left like the word they spell.
            GameObject* tile = MakeRect(swatch, "Tile" + std::to_string(k), {86, 86}, {95.f - 95.f * k, 0});
            Image* ti = AddCard(tile, k == 1 ? t.selectedTop : t.tileTop, k == 1 ? t.selectedBottom : t.tileBottom, 18);
            ti->shadowBlur = 0;
            ti->raycastTarget = false;
            MakeLabel(tile, "L", letters[k], {80, 80}, {0, 4}, 48, k == 1 ? palette::kWhite : t.letter);
        }
        MakeLabel(card, "Name", t.name, {360, 90}, {250, 30}, 56, palette::kInk, TextAnchor::MiddleRight);
        // Active is tested first, then locked, so the price appears only on a locked theme that is
        // not in use.
        std::string state = active ? "مفعّل" : (locked ? "السعر " + Digits(t.coinsToUnlock) : "اختر");
        MakeLabel(card, "State", state, {360, 70}, {250, -45}, 40, active ? palette::kTealDeep : palette::kInkSoft,
                  TextAnchor::MiddleRight);
        if (locked) {
            GameObject* lock = MakeRect(card, "Lock", {70, 70}, {0, 0});
            lock->AddComponent<Icon>()->kind = Icon::Kind::Lock;
        }
        y -= 210;
    }
    content->transform.SetSize({1080, -y + 40});
}

// ThemeManager decides whether the theme may be used. When it needs unlocking, the pop-up opens
// and nothing is saved or rebuilt. Otherwise the choice is saved and the list remade to move the
// outline and the state text; recolouring is left to the onThemeChanged handler from Start.
void WordStackUi::ChooseTheme(int index) {
    ThemeManager* tm = ThemeManager::instance.get();
    if (!tm) return;
    if (tm->ChooseTheme(index) == ThemeManager::Choice::NeedsUnlock) {
        if (WordStackPopups* p = WordStackPopups::instance.get()) p->ShowUnlockTheme(index);
        return;
    }
    if (GameManager_* m = GameManager_::instance.get()) m->SaveNow();
    RebuildThemes();
}

// Repaints the background, the grid and the word list. A missing grid or list is skipped, so this
// can also be called when there is no board.
void WordStackUi::ApplyTheme(const Theme& t) {
    if (Image* bg = background.get()) {
        bg->color = t.backgroundTop;
        bg->gradientBottom = t.backgroundBottom;
    }
    if (GridHandler* g = GridHandler::instance.get()) g->ApplyTheme(t);
    if (WordListHandler* w = WordListHandler::instance.get()) w->ApplyTheme(t);
}

void WordStackUi::RefreshPrices() {
    // Must match the order in which BuildGame makes the hint buttons, because ids and labels are
    // paired by index. The limit of 3 in the loop is the length of this array. Without a manager
    // the prices read zero.
    const char* ids[] = {"letter", "tile", "shuffle"};
    GameManager_* m = GameManager_::instance.get();
    for (size_t i = 0; i < priceTexts.size() && i < 3; ++i)
        if (Text* t = priceTexts[i].get()) SetLabel(t, Digits(m ? m->HintPrice(ids[i]) : 0));
}

void WordStackUi::RefreshExtraCount() {
    GameManager_* m = GameManager_::instance.get();
    if (Text* t = extraCountText.get(); t && m)
        SetLabel(t, Digits(m->progress.NumExtraWordLettersFound) + " / " + Digits(m->settings.extraWordsAmount));
}

// Closes a pop-up first, since the level may have been started from one. The game screen is
// activated before SetupGame, so the controller fills parts that are already showing.
void WordStackUi::OnLevelStarted(PackInfo&, LevelData& level, LevelSaveData& save) {
    if (WordStackPopups* p = WordStackPopups::instance.get()) p->Close();
    ShowScreen(Screen::Game);
    RefreshPrices();
    RefreshExtraCount();
    if (GameController_* c = GameController_::instance.get()) c->SetupGame(level, save);
    // Repeated after SetupGame so that the theme also covers the board and list as set up for this
    // level.
    if (ThemeManager* t = ThemeManager::instance.get()) ApplyTheme(t->ActiveTheme());
    if (GameObject* v = videoButton.get()) v->SetActive(false);
    if (TapsellRewardAdsWordStack* a = TapsellRewardAdsWordStack::instance.get()) a->ResetAdsPanel();
    // Going from one level straight to the next never leaves the game screen, so ShowScreen has
    // not stopped the old timer. Without this, two would run at once. The restart also makes each
    // level wait the first delay again.
    if (videoRoutine_) StopRoutine(videoRoutine_);
    videoRoutine_ = StartRoutine(VideoButtonTimer());
}

// Has no end of its own; ShowScreen or the next OnLevelStarted stops it. Each round sets the
// button either way, so it disappears again when no video is ready.
Routine WordStackUi::VideoButtonTimer() {
    co_await WaitForSeconds(videoFirstDelay);
    while (true) {
        if (GameObject* v = videoButton.get()) v->SetActive(AdManager::IsRewardedVideoReady());
        co_await WaitForSeconds(videoRepeat);
    }
}

void WordStackUi::ShowLevelComplete(bool advanced) {
    Handle<WordStackUi> self(this);
    // The panel opens once the last letters have reached the word list.
    Engine::Get().tweens().DelayedCall(
        1.0f,
        [advanced] {
            if (WordStackPopups* p = WordStackPopups::instance.get()) p->ShowLevelComplete(advanced);
        },
        gameObject());
}

// Sends coins to the coin pill and lowers coinsInFlight as they land, with a balance event each
// time so that listeners can follow. The amount is only taken off here, never added, so the
// counter must already include it when this is called.
void WordStackUi::FlyCoins(int amount, Vec3 from, float delay) {
    GameObject* layer = popupLayer.get();
    GameObject* pill = nullptr;
    // The pack and theme screens have no case of their own: the coins then aim at the intro's
    // pill.
    GameObject* screenRoot = screen == Screen::Game ? game.get() : intro.get();
    if (screenRoot)
        if (GameObject* bar = screenRoot->FindChild("TopBar", false)) pill = bar->FindChild("CoinPill", false);
    // With no layer or pill to fly between, the whole amount is released at once; otherwise it
    // would stay counted as in flight.
    if (!layer || !pill || amount <= 0) {
        CurrencyBallance::coinsInFlight = std::max(0, CurrencyBallance::coinsInFlight - amount);
        CurrencyController::onBalanceChanged.Emit();
        return;
    }
    // One coin for every ten, within limits: 25 gives 3 coins, 80 gives 8 and 500 gives 12.
    const int flights = std::clamp(amount / 10, 3, 12);
    const Vec3 to = pill->transform.position() + Vec3{-110, 0, 0};
    int left = amount;
    for (int i = 0; i < flights; ++i) {
        // The last coin takes what the division left over, so the shares add up to the amount: 25
        // over 3 coins is 8, 8 and 9.
        const int share = i == flights - 1 ? left : amount / flights;
        left -= share;
        GameObject* coin = MakeRect(layer, "FlyCoin", {90, 90});
        coin->AddComponent<Icon>()->kind = Icon::Kind::Coin;
        // Spreads the starts over three columns, at -50, 0 and 50 from the source.
        coin->transform.SetPosition(from + Vec3{static_cast<float>((i % 3) - 1) * 50.f, 0, 0});
        const Vec3 start = coin->transform.position();
        const Vec3 mid{(start.x + to.x) / 2 + 200, (start.y + to.y) / 2, 0};
        Handle<GameObject> h(coin);
        // Coins leave 0.06 s apart. With 12 of them the last starts 0.66 s after the first and
        // lands 1.46 s after the given delay.
        Engine::Get()
            .tweens()
            .MovePath(coin, {start, mid, to}, 0.8f)
            .SetDelay(delay + 0.06f * static_cast<float>(i))
            .SetEase(Ease::InOutQuad)
            .OnComplete([h, share] {
                // Released before the coin is checked, so the share is counted even if the coin
                // has already gone. The floor at zero keeps the counter from turning negative.
                CurrencyBallance::coinsInFlight = std::max(0, CurrencyBallance::coinsInFlight - share);
                CurrencyController::onBalanceChanged.Emit();
                PlaySound(Sound::Others::coinCollect);
                if (GameObject* g = h.get()) Engine::Get().Destroy(g);
            });
    }
}

}  // namespace qb
