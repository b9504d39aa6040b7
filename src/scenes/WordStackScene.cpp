/*
 * Builds the word-stack scene's object tree in code. Build puts the managers on one root object,
 * then makes a main canvas with the intro, pack, theme and game screens, and a second canvas for
 * what opens or flies above them. The builder functions leave handles to the changing parts in
 * WordStackUi and GameController_ for use during play. Order matters: the settings must be loaded
 * before the screens that read them, and WordStackUi must exist before the builders write to it.
 * Button callbacks go through a handle or an instance when pressed, and do nothing when it is
 * empty.
 */
#include "scenes/WordStackScene.h"

#include "game/BaseController.h"
#include "platform/core/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/CurrencyHandler.h"
#include "rewards/DailyWheelSite.h"
#include "scenes/HudWidgets.h"
#include "scenes/RewardDialogs.h"
#include "scenes/SceneCatalog.h"
#include "scenes/WordStackPopups.h"
#include "scenes/WordStackUi.h"
#include "services/AdManager.h"
#include "ui/JobWorker.h"
#include "ui/Music.h"
#include "ui/ScrollRect.h"
#include "ui/kit/UiKit.h"
#include "wordstack/ComplimentWordStack.h"
#include "wordstack/DailyGiftManager.h"
#include "wordstack/GameController_.h"
#include "wordstack/GameManager_.h"
#include "wordstack/GridHandler.h"
#include "wordstack/SaveManager.h"
#include "wordstack/SelectedWordHandler.h"
#include "wordstack/TapsellRewardAdsWordStack.h"
#include "wordstack/ThemeManager.h"
#include "wordstack/WordListHandler.h"

namespace qb {

namespace {
using namespace ui;
using namespace wordstack;

// Anchored to the top centre, so the bar keeps its distance from the top edge at any canvas
// height. An empty title leaves out the pill; the game screen does this and puts its own level
// pill in the same place. WordStackUi::FlyCoins finds this bar by the name "TopBar" to aim its
// coins, so a rename here must be made there too.
GameObject* TopBar(GameObject* screen, const std::string& title, WordStackUi* ui) {
    GameObject* bar = MakeRect(screen, "TopBar", {1080, 200});
    bar->transform.anchorMin = bar->transform.anchorMax = {0.5f, 1};
    bar->transform.anchoredPosition = {0, -110};
    Handle<WordStackUi> h(ui);
    MakeIconButton(bar, "ButtonBack", Icon::Kind::Back, 120, {450, 0}, ButtonStyle::Secondary, [h] {
        if (WordStackUi* u = h.get()) u->Back();
    });
    if (!title.empty()) {
        GameObject* pill = MakePill(bar, "TitlePill", {420, 110}, {40, 0});
        MakeLabel(pill, "Title", title, {380, 90}, {0, 0}, 54, palette::kInk);
    }
    MakeCoinPill(bar, {-360, 0});
    return bar;
}

// Screens start inactive; WordStackUi::ShowScreen later turns on the one that is wanted and turns
// the others off.
GameObject* Screen(GameObject* canvas, const std::string& name) {
    GameObject* s = MakeFill(canvas, name);
    s->SetActive(false);
    return s;
}

// A scrolling column under the top bar; its content grows downward from the top.
GameObject* ScrollColumn(GameObject* screen, const std::string& name) {
    // The viewport clips to its own 1660 units and stays put while the content moves inside it.
    // The caller gets the content back, not the viewport, because that is where the cards are
    // added.
    GameObject* view = MakeRect(screen, name, {1080, 1660}, {0, -110});
    view->AddComponent<RectMask>();
    auto* pad = view->AddComponent<Image>();
    // Alpha zero: the image covers the viewport without tinting what lies behind it.
    pad->color = {0, 0, 0, 0};
    GameObject* content = MakeRect(view, "Content", {1080, 1660});
    // Anchor and pivot both sit on the top edge, so when a rebuild sets a larger height the
    // content extends downward and the cards already placed from the top stay where they are.
    content->transform.anchorMin = content->transform.anchorMax = {0.5f, 1};
    content->transform.pivot = {0.5f, 1};
    content->transform.anchoredPosition = {0, 0};
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->vertical = true;
    return content;
}

// The play caption and the message are only given a place here. WordStackUi::RefreshIntro writes
// both when the intro is shown, from the player's progress and the manager's content error.
void BuildIntro(GameObject* canvas, WordStackUi* ui) {
    GameObject* s = Screen(canvas, "IntroScreen");
    ui->intro = s;
    TopBar(s, "", ui);
    Handle<WordStackUi> h(ui);
    GameObject* card = MakeRect(s, "TitleCard", {860, 420}, {0, 470});
    Image* img = AddCard(card, palette::kCard, palette::kCardEdge, 60);
    img->outlineWidth = 8;
    img->outlineColor = palette::kWhite;
    img->raycastTarget = false;
    Text* title =
        MakeLabel(card, "Title", "كومة الكلمات", {780, 190}, {0, 60}, 130, palette::kTealDeep)->GetComponent<Text>();
    title->font = kTitleFont;
    MakeLabel(card, "Subtitle", "اسحب على الحروف في صف أو عمود", {760, 90}, {0, -100}, 50, palette::kInkSoft);
    // A little stack of tiles under the title.
    const char* letters[] = {"ك", "و", "م", "ة"};
    for (int i = 0; i < 4; ++i) {
        // Starts on the right and steps left, so the Arabic word reads in its own direction: the
        // four centres are 195, 65, -65 and -195. The step equals the tile's width, which makes
        // the tiles touch.
        GameObject* t = MakeRect(s, "DecorTile_" + std::to_string(i), {130, 130}, {195.f - 130.f * i, 130});
        Image* ti = AddCard(t, {255, 252, 244, 255}, {236, 226, 206, 255}, 26);
        ti->raycastTarget = false;
        ti->outlineWidth = 4;
        ti->outlineColor = palette::kWhite;
        MakeLabel(t, "Letter", letters[i], {120, 120}, {0, 6}, 72, palette::kInk);
    }
    GameObject* play = MakeButton(s, "ButtonPlayStack", "مرحلة ١", {620, 190}, {0, -170}, ButtonStyle::Primary, [h] {
        if (WordStackUi* u = h.get()) u->PlayButton();
    });
    play->GetComponent<Image>()->outlineColor = palette::kWhite;
    // The text is a child of the button, so it is fetched from there. The level number in it is a
    // starting value that RefreshIntro replaces.
    ui->playCaption = play->GetComponentInChildren<Text>(true);
    MakeButton(s, "ButtonPacks", "المراحل", {400, 140}, {215, -400}, ButtonStyle::Secondary, [h] {
        if (WordStackUi* u = h.get()) u->ShowScreen(WordStackUi::Screen::Packs);
    });
    MakeButton(s, "ButtonThemes", "الألوان", {400, 140}, {-215, -400}, ButtonStyle::Secondary, [h] {
        if (WordStackUi* u = h.get()) u->ShowScreen(WordStackUi::Screen::Themes);
    });
    // The daily wheel, shared with the map: free once a day, then one more spin for a video.
    RewardDialogs::MakeWheelButton(s, "ButtonSpinWheel", 200, {0, -700}, [] {
        if (GameManager_* m = GameManager_::instance.get()) m->SpinWheelPrize();
    });
    MakeLabel(s, "SpinWheelCaption", "عجلة الحظ", {400, 70}, {0, -835}, 44, palette::kWhite)
        ->GetComponent<Text>()
        ->outlineColor = {20, 40, 60, 90};
    GameObject* msg = MakeLabel(s, "IntroMessage", "", {960, 120}, {0, -560}, 44, palette::kRoseDeep);
    ui->introMessage = msg->GetComponent<Text>();
    msg->SetActive(false);
}

// Both lists are left empty. ShowScreen calls RebuildPacks or RebuildThemes when one of them
// opens, so the cards are made from the progress of that moment.
void BuildLists(GameObject* canvas, WordStackUi* ui) {
    GameObject* p = Screen(canvas, "PacksScreen");
    ui->packs = p;
    TopBar(p, "المراحل", ui);
    ui->packsContent = ScrollColumn(p, "PackList");
    GameObject* t = Screen(canvas, "ThemesScreen");
    ui->themes = t;
    TopBar(t, "الألوان", ui);
    ui->themesContent = ScrollColumn(t, "ThemeList");
}

// The id is copied into the callback and names the hint for GameManager_::UseHint. The price stays
// blank here, because RefreshPrices writes it when a level starts.
GameObject* HintButton(GameObject* bar, const std::string& name, Icon::Kind icon, Vec2 pos, ButtonStyle style,
                       const std::string& id, WordStackUi* ui) {
    GameObject* b = MakeIconButton(bar, name, icon, 150, pos, style, [id] {
        if (GameManager_* m = GameManager_::instance.get()) {
            if (!m->UseHint(id)) {
                // Not affordable, or nothing to hint: the player hears it.
            }
        }
    });
    GameObject* tag = MakePill(b, "Price", {130, 56}, {0, -82});
    GameObject* coin = MakeRect(tag, "Coin", {40, 40}, {-38, 0});
    coin->AddComponent<Icon>()->kind = Icon::Kind::Coin;
    Text* price = MakeLabel(tag, "PriceText", "", {80, 50}, {14, 0}, 34, palette::kInk)->GetComponent<Text>();
    // The position in this list is the only link between a price label and its hint. RefreshPrices
    // reads it as letter, tile, shuffle, so the HintButton calls in BuildGame must keep that
    // order.
    ui->priceTexts.push_back(price);
    return b;
}

// Makes the play screen and hands its parts to the controller's fields. The events run both ways:
// the grid reports to the controller and the preview, and the controller reports back to
// WordStackUi through the callbacks set at the end.
void BuildGame(Scene& scene, GameObject* canvas, WordStackUi* ui) {
    GameObject* s = Screen(canvas, "GameScreen");
    ui->game = s;
    GameObject* bar = TopBar(s, "", ui);
    GameObject* pill = MakePill(bar, "LevelPill", {330, 110}, {40, 0});
    Text* title = MakeLabel(pill, "LevelTitle", "", {300, 90}, {0, 0}, 54, palette::kOrangeDeep)->GetComponent<Text>();

    // The controller gets an object of its own in the scene instead of living under the game
    // screen, so hiding that screen does not deactivate it.
    GameObject* ctrlObj = scene.CreateObject("GameController");
    auto* ctrl = ctrlObj->AddComponent<GameController_>();
    ctrl->titleText = title;
    ctrl->hintText = MakeLabel(s, "HintText", "", {960, 90}, {0, 720}, 52, palette::kWhite)->GetComponent<Text>();
    ctrl->hintText->outlineColor = {20, 40, 60, 90};

    GameObject* listCard = MakeRect(s, "WordListCard", {1020, 380}, {0, 470});
    Image* li = AddCard(listCard, {255, 255, 255, 70}, {255, 255, 255, 40}, 40);
    li->shadowBlur = 0;
    li->raycastTarget = false;
    GameObject* list = MakeRect(listCard, "WordList", {980, 340});
    ctrl->wordList = list->AddComponent<WordListHandler>();

    GameObject* previewPill = MakePill(s, "Preview", {520, 100}, {0, 225});
    GameObject* previewText = MakeLabel(previewPill, "PreviewText", "", {480, 90}, {0, 0}, 56, palette::kInk);
    auto* preview = previewPill->AddComponent<SelectedWordHandler>();
    preview->pill = previewPill;
    preview->label = previewText;
    previewPill->SetActive(false);
    ctrl->preview = preview;

    GameObject* boardObj = MakeRect(s, "Board", {1040, 900}, {0, -260});
    // Moves the pivot to the bottom edge while keeping the board in place. Centred at -260 with a
    // height of 900, its bottom lies at -260 - 450 = -710, which is the new position. A change of
    // height must be carried into that number.
    boardObj->transform.pivot = {0.5f, 0};
    boardObj->transform.anchoredPosition = {0, -710};
    auto* hit = boardObj->AddComponent<Image>();
    hit->color = {0, 0, 0, 0};
    auto* grid = boardObj->AddComponent<GridHandler>();
    // The area for the letters is 40 units narrower and 20 shorter than the board's rectangle,
    // which leaves a margin. Resize the two together.
    grid->areaWidth = 1000;
    grid->areaHeight = 880;
    ctrl->grid = grid;
    Handle<GameController_> hc(ctrl);
    // Two separate signals: this one carries a word with its cells to the controller, while the
    // next one only keeps the preview's letters up to date as the selection changes.
    grid->OnWordSelected.Connect([hc](const std::string& w, const std::vector<GridPos>& cells) {
        if (GameController_* c = hc.get()) c->OnWordSelected(w, cells);
    });
    Handle<SelectedWordHandler> hp(preview);
    grid->OnSelectedWordChanged.Connect([hp](const std::string& w) {
        if (SelectedWordHandler* p = hp.get()) p->SetSelectedLetters(w);
    });

    // A level that cannot be played says why over the board.
    GameObject* messageCard = MakeRect(s, "BoardMessage", {940, 300}, {0, -250});
    AddCard(messageCard, palette::kCard, palette::kCardEdge, 40)->raycastTarget = false;
    MakeLabel(messageCard, "MessageTitle", "تعذّر فتح هذه المرحلة", {860, 100}, {0, 60}, 56, palette::kRoseDeep);
    GameObject* message = MakeLabel(messageCard, "MessageText", "", {860, 90}, {0, -50}, 44, palette::kInkSoft);
    messageCard->SetActive(false);
    ctrl->messageText = message->GetComponent<Text>();
    GameObject* loading = MakePill(s, "BoardLoading", {420, 100}, {0, -250});
    MakeLabel(loading, "LoadingText", "جارٍ ترتيب الحروف...", {380, 90}, {0, 0}, 44, palette::kInkSoft);
    loading->SetActive(false);
    ctrl->loading = loading;

    GameObject* bottom = MakeRect(s, "BottomBar", {1080, 200});
    bottom->transform.anchorMin = bottom->transform.anchorMax = {0.5f, 0};
    bottom->transform.anchoredPosition = {0, 130};
    HintButton(bottom, "ButtonHintLetter", Icon::Kind::Hint, {400, 0}, ButtonStyle::Primary, "letter", ui);
    HintButton(bottom, "ButtonHintTile", Icon::Kind::Lightning, {220, 0}, ButtonStyle::Primary, "tile", ui);
    HintButton(bottom, "ButtonShuffle", Icon::Kind::Shuffle, {40, 0}, ButtonStyle::Secondary, "shuffle", ui);
    Handle<WordStackUi> h(ui);
    GameObject* extra =
        MakeIconButton(bottom, "ButtonExtraWords", Icon::Kind::Star, 150, {-200, 0}, ButtonStyle::Round, [] {
            if (WordStackPopups* p = WordStackPopups::instance.get()) p->ShowExtraWords();
        });
    GameObject* badge = MakePill(extra, "Count", {110, 56}, {0, -82});
    ui->extraCountText = MakeLabel(badge, "CountText", "", {100, 50}, {0, 0}, 34, palette::kInk)->GetComponent<Text>();
    ui->extraCountText->font = kTitleFont;  // the body font has no slash
    ui->extraButton = extra;
    // The ad component sits on the game screen, so it is inactive whenever that screen is hidden.
    // It receives the button and the accept panel further down, once they exist.
    auto* ads = s->AddComponent<TapsellRewardAdsWordStack>();
    Handle<TapsellRewardAdsWordStack> ha(ads);
    GameObject* video =
        MakeIconButton(bottom, "ButtonVideoCoins", Icon::Kind::Play, 150, {-400, 0}, ButtonStyle::Danger, [ha] {
            if (TapsellRewardAdsWordStack* a = ha.get()) a->HintAdsButton();
        });
    GameObject* vtag = MakePill(video, "Reward", {130, 56}, {0, -82});
    GameObject* vcoin = MakeRect(vtag, "Coin", {40, 40}, {-38, 0});
    vcoin->AddComponent<Icon>()->kind = Icon::Kind::Coin;
    // The prize is read once, as the scene is built, both here and in the accept panel's title. A
    // later change of the amount would not reach either text.
    MakeLabel(vtag, "RewardText", "+" + std::to_string(CurrencyHandler::GetVideoPrizeMount()), {80, 50}, {14, 0}, 34,
              palette::kInk)
        ->GetComponent<Text>()
        ->font = kTitleFont;  // the body font has no plus sign
    // Hidden until WordStackUi::VideoButtonTimer finds a rewarded video ready.
    video->SetActive(false);
    ui->videoButton = video;
    ads->videoHintButton = video;

    // The panel that asks before the video plays.
    GameObject* accept = MakeFill(s, "VideoAcceptPanel");
    auto* dim = accept->AddComponent<Image>();
    dim->color = palette::kDim;
    GameObject* card = MakeRect(accept, "Card", {860, 640});
    Image* ci = AddCard(card, palette::kCard, palette::kCardEdge, 56);
    ci->outlineWidth = 8;
    ci->outlineColor = palette::kWhite;
    MakeRect(card, "Coin", {140, 140}, {0, 180})->AddComponent<Icon>()->kind = Icon::Kind::Coin;
    MakeLabel(card, "Title", "شاهد إعلاناً واربح " + std::to_string(CurrencyHandler::GetVideoPrizeMount()) + " عملة",
              {780, 100}, {0, 40}, 54, palette::kInk);
    MakeButton(card, "ButtonWatch", "شاهد", {330, 130}, {185, -200}, ButtonStyle::Primary, [ha] {
        if (TapsellRewardAdsWordStack* a = ha.get()) a->CheshmakShowAds();
    });
    MakeButton(card, "ButtonNoThanks", "لا، شكراً", {330, 130}, {-185, -200}, ButtonStyle::Round, [ha] {
        if (TapsellRewardAdsWordStack* a = ha.get()) a->CloseVideoAcceptPanel();
    });
    accept->SetActive(false);
    ads->videoAcceptPanel = accept;

    // The compliment bubble over the word list.
    GameObject* bubble = MakePill(s, "Compliment", {460, 110}, {0, 225}, palette::kGold, palette::kGoldDeep);
    GameObject* bubbleText = MakeLabel(bubble, "ComplimentText", "", {420, 96}, {0, 0}, 58, palette::kWhite);
    bubbleText->GetComponent<Text>()->outlineColor = {150, 80, 10, 90};
    auto* compliment = bubble->AddComponent<ComplimentWordStack>();
    compliment->comment = bubble;
    compliment->commentText = bubbleText;
    // Reads the settings through the instance, which is why Build loads the manager and sets that
    // instance before calling the builders.
    if (GameManager_* m = GameManager_::instance.get()) compliment->comments = m->settings.compliments;
    bubble->SetActive(false);

    ctrl->onLevelComplete = [h](bool advanced) {
        if (WordStackUi* u = h.get()) u->ShowLevelComplete(advanced);
    };
    // An extra word's letters fly to the extra-words button as little stars.
    ctrl->onExtraWordLetters = [h](const std::vector<GameObject*>& tiles) {
        WordStackUi* u = h.get();
        if (!u) return;
        u->RefreshExtraCount();
        GameObject* button = u->extraButton.get();
        GameObject* layer = u->popupLayer.get();
        if (!button || !layer) return;
        const Vec3 to = button->transform.position();
        for (size_t i = 0; i < tiles.size(); ++i) {
            GameObject* star = MakeRect(layer, "ExtraStar", {70, 70});
            auto* icon = star->AddComponent<Icon>();
            icon->kind = Icon::Kind::Star;
            icon->color = palette::kGold;
            const Vec3 from = tiles[i]->transform.position();
            star->transform.SetPosition(from);
            // Bends the path 160 units left of the halfway point. From x = 300 to x = -200 the
            // middle is 50, so the star passes through -110.
            const Vec3 mid{(from.x + to.x) / 2 - 160, (from.y + to.y) / 2, 0};
            Handle<GameObject> hs(star), hb(button);
            // Stars leave 0.05 s apart. For a five-letter word the last one waits 0.2 s and lands
            // after 0.8 s.
            Engine::Get()
                .tweens()
                .MovePath(star, {from, mid, to}, 0.6f)
                .SetDelay(0.05f * static_cast<float>(i))
                .OnComplete([hs, hb] {
                    // The star or the button may be gone by the time the flight ends, so both are
                    // checked through their handles.
                    if (GameObject* g = hs.get()) Engine::Get().Destroy(g);
                    if (GameObject* b = hb.get()) {
                        // Sets a fixed scale instead of multiplying the current one, so stars
                        // landing in quick succession cannot make the button grow step by step.
                        b->transform.localScale = {1.15f, 1.15f, 1};
                        Engine::Get().tweens().ScaleTo(b, Vec3::One(), 0.25f).SetEase(Ease::OutBack);
                    }
                });
        }
    };
    // For this event there are no stars and the count is left alone; the button just gives a
    // larger and slower pulse than a landing star does.
    ctrl->onExtraWordAgain = [h] {
        if (WordStackUi* u = h.get())
            if (GameObject* b = u->extraButton.get()) {
                b->transform.localScale = {1.25f, 1.25f, 1};
                Engine::Get().tweens().ScaleTo(b, Vec3::One(), 0.4f).SetEase(Ease::OutBack);
            }
    };
}
}  // namespace

void WordStackScene::Build(Scene& scene) {
    SceneCatalog::AddCommon(scene);
    GameObject* root = scene.CreateObject("WordStack");
    auto* base = root->AddComponent<BaseController>();
    base->sceneName = kName;
    base->music = Music::Type::Menu;
    root->AddComponent<JobWorker>();
    root->AddComponent<SaveManager>();
    auto* manager = root->AddComponent<GameManager_>();
    // Comes before everything that reads manager->settings: the themes below and the compliments
    // in BuildGame.
    manager->Load(Engine::Get().assetsDir());
    GameManager_::instance = manager;
    // The rewarded hook passes its completion callback on to AdManager, while the interstitial
    // hook passes nullptr and so reports nothing back.
    manager->showRewardedVideo = [](std::function<void(bool)> done) {
        AdManager::ShowRewardedVideoAD(std::move(done));
    };
    manager->showInterstitial = [] { AdManager::ShowInterstitialAD(nullptr); };
    SaveManager::instance = root->GetComponent<SaveManager>();
    auto* themes = root->AddComponent<ThemeManager>();
    // The themes go in before the saved state is loaded, so the list is already there when
    // LoadSave runs.
    themes->Themes = manager->settings.themes;
    themes->LoadSave(SaveManager::LoadSave(themes->SaveId()));
    root->AddComponent<DailyGiftManager>();
    root->AddComponent<DailyWheelSite>();

    GameObject* canvas = MakeCanvas(nullptr, "Canvas");
    // Made first, ahead of the screens on the same canvas. Its colours are only a start;
    // WordStackUi::ApplyTheme repaints it with the active theme.
    GameObject* bg = MakeBackground(canvas, {150, 222, 206, 255}, {86, 170, 186, 255});
    auto* ui = root->AddComponent<WordStackUi>();
    ui->canvas = canvas;
    ui->background = bg->GetComponent<Image>();
    BuildIntro(canvas, ui);
    BuildLists(canvas, ui);
    BuildGame(scene, canvas, ui);

    // One layer serves the pop-ups, the flying stars and the coins of FlyCoins, so WordStackPopups
    // and WordStackUi both get it.
    GameObject* layer = MakeCanvas(nullptr, "PopupCanvas", 50);
    auto* popups = root->AddComponent<WordStackPopups>();
    popups->layer = layer;
    ui->popupLayer = layer;
}

}  // namespace qb
