/*
 * Builds the screens around advertisements and connects them to the ad services. Register stores
 * the house card's builder and the house network's factory as functions for later use, and adds
 * the "ads" script verb. CreateManager makes the one lasting AdManager together with its wait
 * panel. The house card is only laid out here: its slides, countdown parts and buttons are handed
 * to a HouseAdCard component, which the button callbacks then call.
 */
#include "scenes/AdTemplates.h"

#include <string>

#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/HouseAdCard.h"
#include "services/HouseAdNetwork.h"
#include "ui/kit/Icon.h"
#include "ui/kit/UiKit.h"

namespace qb {

using namespace ui;

namespace {

// One promotional page of the house card: the icon, the two colours of the disc behind it, a title
// and a line of text. The texts are plain pointers, so they must outlive the table; string
// literals do.
struct Slide {
    Icon::Kind icon;
    Color top, bottom;
    const char* title;
    const char* line;
};

// What the house card promotes: the game's own modes and features.
const Slide kSlides[] = {
    {Icon::Kind::Grid,
     {124, 214, 255, 255},
     {64, 150, 230, 255},
     "كومة الكلمات",
     "ابحث عن الكلمات المخبأة بين المربعات قبل أن تنهار"},
    {Icon::Kind::Star,
     {255, 212, 74, 255},
     {242, 130, 40, 255},
     "عجلة الحظ اليومية",
     "أدر العجلة كل يوم واربح العملات والتلميحات"},
    {Icon::Kind::Play,
     {120, 226, 180, 255},
     {28, 152, 140, 255},
     "٤٢٠ مرحلة على الخريطة",
     "امشِ عبر سبع أراضٍ واكتشف قصصها"},
    {Icon::Kind::Coin,
     {255, 160, 150, 255},
     {214, 72, 92, 255},
     "الكلمات الإضافية",
     "كل كلمة إضافية تقرّبك من عملات مجانية"},
};

// A full-screen dimmed canvas with a text saying that the video is being prepared. It has its own
// sorting order, and the dimmed image, not the card in the middle, is what catches touches.
GameObject* BuildWaitPanel(GameObject* parent) {
    GameObject* root = MakeCanvas(parent, "AdWaitPanel", AdTemplates::kWaitSortingOrder);
    GameObject* dim = MakeFill(root, "Dim");
    auto* img = dim->AddComponent<Image>();
    img->color = {20, 16, 34, 190};
    img->raycastTarget = true;  // nothing under it takes a touch while the advertisement comes
    GameObject* pill = MakeRect(root, "WaitCard", {720, 200}, {0, 0});
    AddCard(pill, palette::kCard, palette::kCardEdge, 100)->raycastTarget = false;
    MakeLabel(pill, "WaitText", "جارٍ تحضير الفيديو...", {640, 120}, {0, 0}, 54, palette::kInk);
    // Built hidden, so the panel does not cover the game until it is activated.
    root->SetActive(false);
    return root;
}

// Handles the script command "ads" with exactly one word after it. An empty result means success;
// any other text describes what went wrong. The words with their own branch are tested first, and
// the rest must be a mode that TestAdNetwork can parse.
std::string VerbAds(Engine&, const std::vector<std::string>& args) {
    AdManager* m = AdManager::instance.get();
    if (!m) return "no advertising manager";
    if (args.size() != 1) return "usage: ads fill|nofill|error|skip|house|offline|online|show";
    const std::string& a = args[0];
    if (a == "show") {
        // The outcome of the video goes to the log through this callback, not into the verb's
        // result.
        AdManager::ShowRewardedVideoAD(
            [](bool watched) { Log::Info(std::string("script: rewarded video watched=") + (watched ? "yes" : "no")); });
    } else if (a == "house") {
        m->UseTestNetwork(std::nullopt);
    } else if (a == "offline" || a == "online") {
        const bool online = a == "online";
        // Either word replaces the reachability check with a fixed answer. The flag is captured by
        // value, as the lambda outlives this call.
        AdManager::networkReachable = [online] { return online; };
    } else if (auto mode = TestAdNetwork::ParseMode(a)) {
        // An existing test network just changes its mode; otherwise one is set up with that mode.
        // So the first "ads nofill" may create the network, and an "ads fill" after it only
        // switches it.
        if (TestAdNetwork* t = m->testNetwork())
            t->SetMode(*mode);
        else
            m->UseTestNetwork(mode);
    } else {
        return "unknown advertising mode '" + a + "'";
    }
    return {};
}

}  // namespace

// Lays out the whole card once and gives the HouseAdCard component pointers to the parts that
// change while it runs. A part added here that has to move or change must be handed over in the
// same way.
GameObject* AdTemplates::BuildHouseCard(GameObject* parent) {
    GameObject* root = MakeCanvas(parent, "HouseAdCard", kCardSortingOrder);
    auto* card = root->AddComponent<HouseAdCard>();
    // The background takes touches, so they do not fall through to what lies under the card.
    MakeBackground(root, {255, 236, 200, 255}, {255, 200, 170, 255})->GetComponent<Image>()->raycastTarget = true;

    // The mark that this is the game's own advertisement.
    GameObject* tag = MakeRect(root, "HouseTag", {420, 90}, {280, 860});
    AddCard(tag, {255, 255, 255, 220}, {255, 255, 255, 220}, 45)->shadowBlur = 0;
    MakeLabel(tag, "Text", "إعلان من اللعبة", {380, 80}, {0, 0}, 40, palette::kInkSoft);

    GameObject* logo = MakeLabel(root, "GameName", "كويليت بليتز", {900, 170}, {0, 660}, 110, palette::kOrangeDeep);
    logo->GetComponent<Text>()->font = kTitleFont;

    for (const Slide& s : kSlides) {
        GameObject* slide = MakeFill(root, "Slide");
        auto* group = slide->AddComponent<CanvasGroup>();
        // Every slide starts fully transparent; they lie on top of one another in the same place.
        group->alpha = 0;
        GameObject* disc = MakeRect(slide, "Badge", {440, 440}, {0, 200});
        Image* d = AddDisc(disc, s.top, s.bottom);
        d->outlineWidth = 14;
        d->outlineColor = palette::kWhite;
        d->shadowBlur = 30;
        d->shadowColor = {80, 30, 20, 70};
        GameObject* icon = MakeRect(disc, "Icon", {230, 230}, {0, 0});
        auto* ic = icon->AddComponent<Icon>();
        ic->kind = s.icon;
        ic->color = palette::kWhite;
        MakeLabel(slide, "Title", s.title, {940, 130}, {0, -130}, 82, palette::kInk)->GetComponent<Text>()->font =
            kTitleFont;
        MakeLabel(slide, "Line", s.line, {900, 170}, {0, -270}, 52, palette::kInkSoft);
        // Slides and pulses are filled in step, so the same index in both lists means the same
        // page, in the order of kSlides.
        card->slides.emplace_back(group);
        card->pulses.emplace_back(disc);
    }

    // Countdown: a track, a growing bar and the seconds left.
    constexpr float kTrack = 760;
    GameObject* track = MakeRect(root, "Track", {kTrack, 34}, {0, -520});
    AddCard(track, {255, 255, 255, 200}, {255, 255, 255, 200}, 17)->shadowBlur = 0;
    // The bar starts one unit wide at the track's right end, x = 380 for a track 760 wide and
    // centred on 0. The card receives that edge and the full width as barRight and barWidth, so
    // all three must follow kTrack.
    GameObject* bar = MakeRect(root, "Bar", {1, 34}, {kTrack / 2, -520});
    AddCard(bar, palette::kTeal, palette::kTealDeep, 17)->shadowBlur = 0;
    card->progressBar = bar;
    card->barWidth = kTrack;
    card->barRight = kTrack / 2;
    GameObject* clock = MakeRect(root, "Countdown", {130, 130}, {0, -640});
    AddDisc(clock, palette::kWhite, palette::kCardEdge);
    card->countdownText = AddLabel(MakeFill(clock, "Seconds", 10), "", 64, palette::kInk);
    card->countdownDisc = clock;

    // Both button callbacks share this handle and do nothing once the card no longer exists.
    Handle<HouseAdCard> h(card);
    card->skipButton =
        MakeButton(root, "ButtonSkipAd", "تخطٍّ بلا جائزة", {520, 130}, {0, -800}, ButtonStyle::Secondary, [h] {
            if (HouseAdCard* c = h.get()) c->Skip();
        });
    // Claim sits at the same height as Skip and starts inactive, so at first only Skip can be
    // pressed. Showing both at once would make them overlap.
    GameObject* claim = MakeButton(root, "ButtonClaimAd", "إغلاق", {560, 150}, {0, -800}, ButtonStyle::Primary, [h] {
        if (HouseAdCard* c = h.get()) c->Claim();
    });
    card->claimText = claim->GetComponentInChildren<Text>(true);
    claim->SetActive(false);
    card->claimButton = claim;
    return root;
}

void AdTemplates::Register() {
    HouseAdNetwork::cardTemplate = [](GameObject* parent) { return BuildHouseCard(parent); };
    // The durations are read from the settings each time a network is made, falling back to 5
    // seconds for a rewarded advertisement and 3 for an interstitial.
    AdManager::houseNetworkFactory = [] {
        auto n = std::make_unique<HouseAdNetwork>();
        const Settings& s = Settings::Shared();
        n->rewardedSeconds = static_cast<float>(s.GetInt("ads", "houseRewardedSeconds", 5));
        n->interstitialSeconds = static_cast<float>(s.GetInt("ads", "houseInterstitialSeconds", 3));
        return n;
    };
    ScriptPlayer::RegisterVerb("ads", VerbAds);
}

void AdTemplates::CreateManager() {
    // A repeated call leaves the existing manager alone, so several scenes may ask for it.
    if (AdManager::instance) return;
    GameObject* obj = Engine::Get().CreateObject("AdManager");
    auto* manager = obj->AddComponent<AdManager>();
    manager->isDontDestroyOnLoad = true;
    // The panel is built under the manager's own object, which is kept across scene loads, and it
    // is assigned before Configure runs.
    manager->waitPanel = BuildWaitPanel(obj);
    manager->Configure();
}

}  // namespace qb
