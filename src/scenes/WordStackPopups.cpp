/*
 * Builds the popups of the word stack mode in code: buying a theme, too few coins, extra words,
 * the daily gift and the level result. Each Show method asks Open for an empty card, fills it with
 * labels and buttons, and leaves timed effects to tweens. Open closes the previous popup first, so
 * one at a time is tracked through open_ and openName_. Listeners and delayed calls run later,
 * when objects may be gone, so they go through handles or look up the manager instances again and
 * check for null. Coins live in the GameManager_ progress, which is saved after a purchase or a
 * gift.
 */
#include "scenes/WordStackPopups.h"

#include <algorithm>
#include <cmath>

#include "game/FillMask.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/CurrencyHandler.h"
#include "scenes/HudWidgets.h"
#include "scenes/WordStackUi.h"
#include "ui/PluginExtension.h"
#include "ui/Sound.h"
#include "ui/kit/UiKit.h"
#include "wordstack/DailyGiftManager.h"
#include "wordstack/GameManager_.h"
#include "wordstack/ThemeManager.h"

namespace qb {

namespace {
using namespace ui;
using namespace wordstack;

std::string Digits(int n) { return PluginExtension::ConvertArabicNumerals(std::to_string(n)); }
// Silent when no Sound instance exists, so callers need no check of their own.
void PlaySound(Sound::Others s) {
    if (Sound* snd = Sound::instance.get()) snd->Play(s, 1.0f);
}
TweenManager& Tweens() { return Engine::Get().tweens(); }
}  // namespace

void WordStackPopups::Awake() { instance = this; }
void WordStackPopups::OnDestroy() {
    // Clears the shared pointer only if it still points here; a newer instance that has registered
    // itself in Awake is left alone.
    if (instance.get() == this) instance = nullptr;
}

// Returns the card for the caller to fill, or null when the layer is gone. In that case the
// previous popup has already been closed, and callers have to stop.
GameObject* WordStackPopups::Open(const std::string& name, Vec2 size) {
    Close();
    GameObject* root = layer.get();
    if (!root) return nullptr;
    GameObject* veil = MakeFill(root, name);
    auto* dim = veil->AddComponent<Image>();
    dim->color = palette::kDim;
    // The veil covers the whole layer and catches touches, so the screen behind cannot be used
    // while a popup is up.
    dim->raycastTarget = true;
    GameObject* card = MakeRect(veil, "Card", size);
    Image* img = AddCard(card, palette::kCard, palette::kCardEdge, 56);
    img->outlineWidth = 8;
    img->outlineColor = palette::kWhite;
    // Starts at 70% and grows to full size; OutBack overshoots slightly before it settles.
    card->transform.localScale = {0.7f, 0.7f, 1};
    Tweens().ScaleTo(card, Vec3::One(), 0.3f).SetEase(Ease::OutBack);
    // The veil is remembered and not the card, because the card is its child and both have to go
    // together.
    open_ = veil;
    openName_ = name;
    PlaySound(Sound::Others::menu_popping);
    return card;
}

void WordStackPopups::Close() {
    // The handle may already be empty, for instance when nothing was open, so Close can be called
    // at any time.
    if (GameObject* g = open_.get()) Engine::Get().Destroy(g);
    open_ = nullptr;
    openName_.clear();
}

void WordStackPopups::ShowUnlockTheme(int index) {
    ThemeManager* tm = ThemeManager::instance.get();
    // An index outside the theme list opens nothing and leaves a popup that is already showing in
    // place.
    if (!tm || index < 0 || index >= static_cast<int>(tm->Themes.size())) return;
    const Theme t = tm->Themes[index];
    GameObject* card = Open("unlock_theme", {860, 820});
    if (!card) return;
    MakeLabel(card, "Title", "لون جديد: " + t.name, {780, 110}, {0, 320}, 62, palette::kInk);
    GameObject* pic = MakeRect(card, "Picture", {560, 260}, {0, 110});
    Image* sw = AddCard(pic, t.backgroundTop, t.backgroundBottom, 36);
    sw->shadowBlur = 0;
    const char* letters[] = {"ح", "ر", "ف"};
    for (int k = 0; k < 3; ++k) {
        // Places the letters at 160, 0 and -160, so the first one is on the right and the word
        // reads from right to left.
        GameObject* tile = MakeRect(pic, "Tile" + std::to_string(k), {140, 140}, {160.f - 160.f * k, 0});
        // The middle tile wears the selected colours, so the sample shows both looks a tile can
        // have in this theme.
        Image* ti = AddCard(tile, k == 1 ? t.selectedTop : t.tileTop, k == 1 ? t.selectedBottom : t.tileBottom, 28);
        ti->shadowBlur = 0;
        MakeLabel(tile, "L", letters[k], {130, 130}, {0, 6}, 80, k == 1 ? palette::kWhite : t.letter);
    }
    GameObject* price = MakePill(card, "Price", {400, 100}, {0, -100});
    MakeRect(price, "Coin", {76, 76}, {-140, 0})->AddComponent<Icon>()->kind = Icon::Kind::Coin;
    MakeLabel(price, "PriceText", Digits(t.coinsToUnlock), {240, 90}, {30, 0}, 58, palette::kOrangeDeep);
    Handle<WordStackPopups> self(this);
    MakeButton(card, "ButtonConfirm", "شراء", {330, 130}, {185, -290}, ButtonStyle::Primary, [self, index] {
        WordStackPopups* p = self.get();
        // Looked up again at the moment of the tap, since the outer `tm` may no longer be valid by
        // then.
        ThemeManager* tm = ThemeManager::instance.get();
        GameManager_* m = GameManager_::instance.get();
        if (!p || !tm || !m) return;
        // Closes the offer before the result is known; when the coins fall short, the other popup
        // takes its place.
        p->Close();
        if (tm->UnlockTheme(index, m->progress.NumCoins) == ThemeManager::Unlock::NotEnoughCoins) {
            p->ShowNotEnoughCoins();
            return;
        }
        PlaySound(Sound::Others::coins_awarded);
        // Saved right after the unlock, and before the list is rebuilt to show it.
        m->SaveNow();
        if (WordStackUi* u = WordStackUi::instance.get()) u->RebuildThemes();
    });
    MakeButton(card, "ButtonCancel", "إلغاء", {330, 130}, {-185, -290}, ButtonStyle::Round, [self] {
        PlaySound(Sound::Others::close);
        if (WordStackPopups* p = self.get()) p->Close();
    });
}

void WordStackPopups::ShowNotEnoughCoins() {
    GameObject* card = Open("not_enough_coins", {820, 600});
    if (!card) return;
    MakeRect(card, "Coin", {150, 150}, {0, 160})->AddComponent<Icon>()->kind = Icon::Kind::Coin;
    MakeLabel(card, "Title", "رصيدك لا يكفي", {740, 100}, {0, 10}, 64, palette::kRoseDeep);
    GameObject* body =
        MakeLabel(card, "Body", "تجمع عملات الألوان من هدية كل يوم", {720, 90}, {0, -90}, 44, palette::kInkSoft);
    (void)body;
    Handle<WordStackPopups> self(this);
    MakeButton(card, "ButtonOk", "حسناً", {360, 130}, {0, -220}, ButtonStyle::Primary, [self] {
        if (WordStackPopups* p = self.get()) p->Close();
    });
}

void WordStackPopups::ShowExtraWords() {
    GameManager_* m = GameManager_::instance.get();
    if (!m) return;
    if (Sound* s = Sound::instance.get()) s->PlayButton();
    GameObject* card = Open("extra_words", {900, 900});
    if (!card) return;
    MakeLabel(card, "Title", "الكلمات الإضافية", {780, 110}, {0, 350}, 64, palette::kInk);
    std::vector<std::string> found;
    // Without an active level the list stays empty, and the popup shows the hint that no extra
    // word has been found yet.
    if (LevelData* l = m->ActiveLevel()) found = m->GetLevelSaveData(l->levelNumber).foundExtraWords;
    std::string list;
    // The separator goes in front of each word but the first, so the list neither starts nor ends
    // with one.
    for (auto& w : found) list += (list.empty() ? "" : "، ") + w;
    GameObject* words = MakeLabel(card, "Words", found.empty() ? "لم تجد كلمة إضافية في هذه المرحلة بعد" : list,
                                  {780, 380}, {0, 90}, 50, found.empty() ? palette::kInkSoft : palette::kTealDeep);
    words->GetComponent<Text>()->wrap = true;
    const int have = m->progress.NumExtraWordLettersFound, need = m->settings.extraWordsAmount;
    FillMask* bar = MakeProgressTrack(card, "Bar", {600, 40}, {0, -170});
    // The divisor is at least 1, so a setting of 0 cannot divide by zero. With 3 found of 10 the
    // bar stands at 0.3.
    if (bar) bar->fillAmount = static_cast<float>(have) / static_cast<float>(std::max(1, need));
    MakeLabel(card, "Progress", "x" + Digits(have) + " / " + Digits(need), {400, 80}, {0, -240}, 52,
              palette::kOrangeDeep)
        ->GetComponent<Text>()
        ->font = kTitleFont;  // the body font has no slash
    MakeLabel(card, "Reward",
              "كل " + Digits(need) + " كلمات إضافية تمنحك " + Digits(m->settings.extraWordsReward) + " عملة", {780, 70},
              {0, -310}, 40, palette::kInkSoft);
    Handle<WordStackPopups> self(this);
    MakeIconButton(card, "ButtonClose", Icon::Kind::Close, 100, {390, 410}, ButtonStyle::Danger, [self] {
        PlaySound(Sound::Others::close);
        if (WordStackPopups* p = self.get()) p->Close();
    });
}

void WordStackPopups::ShowDailyGift() {
    GameObject* card = Open("daily_gift", {900, 900});
    if (!card) return;
    MakeLabel(card, "Title", "هدية اليوم", {780, 110}, {0, 350}, 68, palette::kInk);
    MakeLabel(card, "Body", "اختر صندوقاً", {780, 80}, {0, 250}, 48, palette::kInkSoft);
    // A tiny unpainted object that marks the spot the chosen box flies to.
    GameObject* marker = MakeRect(card, "GiftMarker", {10, 10}, {0, -30});
    std::vector<Handle<Button>> boxes;
    std::vector<GameObject*> boxObjs;
    for (int i = 0; i < 4; ++i) {
        // Boxes 0 and 1 form the upper row and 2 and 3 the lower one, the even ones on the right.
        const float x = i % 2 == 0 ? 190.f : -190.f, y = i < 2 ? 60.f : -190.f;
        GameObject* box = MakeRect(card, "Gift_" + std::to_string(i), {220, 200}, {x, y});
        Image* b = AddCard(box, palette::kRose, palette::kRoseDeep, 30);
        b->outlineWidth = 6;
        b->outlineColor = palette::kWhite;
        GameObject* ribbon = MakeRect(box, "Ribbon", {40, 200});
        Image* r = ribbon->AddComponent<Image>();
        r->color = palette::kGold;
        // The ribbon and band lie over the box, so they must let touches through to its button.
        r->raycastTarget = false;
        GameObject* band = MakeRect(box, "Band", {220, 36});
        Image* bd = band->AddComponent<Image>();
        bd->color = palette::kGold;
        bd->raycastTarget = false;
        boxes.push_back(box->AddComponent<Button>());
        boxObjs.push_back(box);
    }
    Handle<WordStackPopups> self(this);
    Handle<GameObject> hMarker(marker);
    for (int i = 0; i < 4; ++i) {
        Handle<GameObject> hBox(boxObjs[i]);
        // Attached in a second loop because each listener takes a copy of the handle list, which
        // has to hold all four buttons by then.
        boxes[i]->AddListener([self, boxes, hBox, hMarker] {
            DailyGiftManager* d = DailyGiftManager::instance.get();
            GameManager_* m = GameManager_::instance.get();
            GameObject* box = hBox.get();
            if (!d || !m || !box) return;
            // All four boxes are switched off before the gift is drawn, so a second tap cannot pay
            // out again.
            for (auto& b : boxes)
                if (Button* bb = b.get()) bb->interactable = false;
            // The draw does not depend on which box was tapped.
            const Gift gift = d->PickGift(m->settings.gifts);
            // The gift pays the mode's coins (spent on colour themes).
            if (gift.giftId == "coin") m->progress.NumCoins += gift.giftAmount;
            // Paid and saved before the animation starts, so leaving halfway through does not lose
            // the gift.
            m->SaveNow();
            PlaySound(Sound::Others::prizeCoin);
            // Moves the box to the end of its siblings, so it is drawn over the others on its way
            // to the marker.
            box->SetAsLastSibling();
            if (GameObject* mk = hMarker.get()) Tweens().MoveTo(box, mk->transform.position(), 0.5f);
            Tweens().ScaleTo(box, {1.3f, 1.3f, 1}, 0.5f).SetEase(Ease::OutBack);
            GameObject* open = MakeRect(box, "Opened", {200, 180});
            open->AddComponent<Image>()->color = palette::kCard;
            open->GetComponent<Image>()->shape = Image::Shape::RoundedRect;
            MakeRect(open, "Coin", {90, 90}, {0, 30})->AddComponent<Icon>()->kind = Icon::Kind::Coin;
            MakeLabel(open, "Amount", "+" + Digits(gift.giftAmount), {180, 70}, {0, -50}, 50, palette::kOrangeDeep)
                ->GetComponent<Text>()
                ->font = kTitleFont;  // the body font has no plus sign
            // The mode's coin counter counts the gift in, a second after the box opens.
            if (gift.giftId == "coin" && box->parent()) {
                GameObject* counter = MakePill(box->parent(), "ModeCoins", {460, 90}, {0, -350});
                Text* t =
                    MakeLabel(counter, "ModeCoinsText", "", {420, 80}, {0, 0}, 44, palette::kInk)->GetComponent<Text>();
                // The gift is already in the balance, so the old value is found by subtracting it:
                // with 120 coins after a gift of 20, the counter runs from 100 to 120.
                const int to = m->progress.NumCoins, from = to - gift.giftAmount;
                SetLabel(t, "رصيد الألوان: " + Digits(from));
                Handle<Text> ht(t);
                Tweens()
                    .Value(
                        static_cast<float>(from), static_cast<float>(to), 0.5f,
                        [ht](float v) {
                            // Rounds to the nearest whole number, because the tween passes
                            // fractions; a plain cast would show 119 for 119.7.
                            if (Text* tt = ht.get())
                                SetLabel(tt, "رصيد الألوان: " + Digits(static_cast<int>(std::lround(v))));
                        },
                        counter)
                    .SetDelay(1.0f);
            }
            // The counter starts after 1 s and runs for half a second, so the final balance stands
            // for about 0.7 s before the popup closes.
            Tweens().DelayedCall(
                2.2f,
                [self] {
                    if (WordStackPopups* p = self.get()) p->Close();
                    if (WordStackUi* u = WordStackUi::instance.get())
                        if (u->screen == WordStackUi::Screen::Themes) u->RebuildThemes();
                },
                self.get() ? self->gameObject() : nullptr);
        });
    }
}

// `advanced` tells whether this completion moved the player's progress on. If not, the bar stands
// still and no reward row appears. Nothing opens without an active level and pack.
void WordStackPopups::ShowLevelComplete(bool advanced) {
    GameManager_* m = GameManager_::instance.get();
    if (!m) return;
    LevelData* level = m->ActiveLevel();
    PackInfo* pack = m->ActivePack();
    if (!level || !pack) return;
    GameObject* card = Open("LevelCompletePanel", {920, 1100});
    if (!card) return;
    MakeLabel(card, "Title", "مرحلة " + Digits(level->levelNumber), {800, 130}, {0, 430}, 80, palette::kOrangeDeep)
        ->GetComponent<Text>()
        ->font = kTitleFont;
    MakeLabel(card, "Well", "أحسنت! وجدت كل الكلمات", {800, 90}, {0, 320}, 52, palette::kInk);
    MakeLabel(card, "Pack", pack->displayName, {800, 80}, {0, 200}, 48, palette::kInkSoft);
    const int size = static_cast<int>(pack->LevelDatas.size());
    const int done = m->CompletedInPack(*pack);
    // The level just finished is already counted in `done`, so one is taken off for the bar's
    // starting point. With 5 of 10 done the bar grows from 0.4 to 0.5.
    const int before = advanced ? done - 1 : done;
    FillMask* bar = MakeProgressTrack(card, "PackBar", {680, 46}, {0, 110});
    MakeLabel(card, "PackProgress", Digits(done) + " / " + Digits(size), {400, 80}, {0, 40}, 52, palette::kTealDeep)
        ->GetComponent<Text>()
        ->font = kTitleFont;  // the body font has no slash
    if (bar) {
        // An empty pack would make the divisor 0 and a count of 0 would start below zero; both are
        // held off here.
        bar->fillAmount = static_cast<float>(std::max(0, before)) / static_cast<float>(std::max(1, size));
        Handle<FillMask> hb(bar);
        const float from = bar->fillAmount, to = static_cast<float>(done) / static_cast<float>(std::max(1, size));
        Tweens()
            .Value(
                from, to, 0.8f,
                [hb](float v) {
                    if (FillMask* f = hb.get()) f->fillAmount = v;
                },
                card)
            .SetDelay(0.4f);
    }
    GameObject* fx = MakeRect(card, "Encouragement", {200, 200}, {0, -90});
    auto* star = fx->AddComponent<Icon>();
    star->kind = Icon::Kind::Star;
    star->color = palette::kGold;
    fx->SetActive(false);
    Handle<GameObject> hfx(fx);
    // The effects follow one another: the bar fills from 0.4 s to 1.2 s, the star comes at 1.0 s
    // and the next button at 1.4 s.
    Tweens().DelayedCall(
        1.0f,
        [hfx] {
            PlaySound(Sound::Others::tashviq);
            PlaySound(Sound::Others::fireBall);
            if (GameObject* f = hfx.get()) {
                // Made visible and shrunk in the same step, so the star never appears at full size
                // before it grows.
                f->SetActive(true);
                f->transform.localScale = {0.2f, 0.2f, 1};
                Engine::Get().tweens().ScaleTo(f, Vec3::One(), 0.5f).SetEase(Ease::OutBack);
            }
        },
        card);
    // Both conditions are needed, since lastLevelReward is a field of the manager and is not by
    // itself tied to this completion.
    if (advanced && m->lastLevelReward > 0) {
        const int reward = m->lastLevelReward;
        GameObject* row = MakePill(card, "Reward", {360, 110}, {0, -250}, palette::kGold, palette::kGoldDeep);
        MakeRect(row, "Coin", {86, 86}, {-110, 0})->AddComponent<Icon>()->kind = Icon::Kind::Coin;
        MakeLabel(row, "RewardText", "x" + Digits(reward), {200, 96}, {40, 0}, 60, palette::kWhite)
            ->GetComponent<Text>()
            ->font = kTitleFont;                               // the body font has no Latin x
        m->FlyCoins(reward, row->transform.position(), 1.2f);  // paid with the completion
    }
    // Decides the button's caption only. What the tap does depends on whether
    // StartLevelAfterCurrent finds a level to start.
    const bool hasNext = level->levelNumber < m->LevelCount();
    Handle<WordStackPopups> self(this);
    GameObject* next = MakeButton(card, "ButtonNextLevel", hasNext ? "المرحلة التالية" : "أنهيت كل المراحل", {560, 150},
                                  {0, -400}, ButtonStyle::Primary, [self] {
                                      if (GameManager_* mm = GameManager_::instance.get()) {
                                          mm->ShowInterstitial();
                                          // When there is no level to go on to, the player is
                                          // taken back to the intro screen.
                                          if (!mm->StartLevelAfterCurrent())
                                              if (WordStackUi* u = WordStackUi::instance.get()) u->ShowIntro();
                                      }
                                  });
    // Hidden until its delayed call, so a quick tap cannot skip the bar and the star.
    next->SetActive(false);
    Handle<GameObject> hn(next);
    Tweens().DelayedCall(
        1.4f,
        [hn] {
            if (GameObject* n = hn.get()) {
                n->SetActive(true);
                if (Sound* s = Sound::instance.get()) s->PlayButton();
            }
        },
        card);
    // Active from the start, unlike the next button, so the player can leave for the intro screen
    // without waiting.
    MakeIconButton(card, "ButtonMenu", Icon::Kind::Home, 110, {380, 470}, ButtonStyle::Round, [self] {
        if (WordStackPopups* p = self.get()) p->Close();
        if (WordStackUi* u = WordStackUi::instance.get()) u->ShowIntro();
    });
}

}  // namespace qb
