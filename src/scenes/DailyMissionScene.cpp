/*
 * Builds the object trees of two scenes in code and hands their parts to the controllers that run
 * them. Each builder makes the canvas and a controller, fills the controller's fields with labels,
 * tables and panels, and connects the buttons. The exam scene stacks three layers on one canvas:
 * the exam panel, the prize screen and the loading veil, so the order of creation is also the
 * order of drawing. Button listeners hold a Handle to their controller and do nothing once it is
 * gone.
 */
#include "scenes/DailyMissionScene.h"

#include "game/LineDrawer.h"
#include "game/MonoUtils.h"
#include "game/Pan.h"
#include "game/TextPreview.h"
#include "navigation/DailyMissionSceneController.h"
#include "navigation/ExamController.h"
#include "navigation/PrizeChanceCircle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/fx/LineRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/TimeManager.h"
#include "scenes/OnlineDialogs.h"
#include "scenes/PlayTemplates.h"
#include "scenes/SceneCatalog.h"
#include "services/DailyTableView.h"
#include "ui/kit/UiKit.h"

#include <cmath>

namespace qb {

using namespace ui;

namespace {
constexpr float kWheelScale = 2.25f;
// Centre of the wheel. The 700-unit disc reaches from -870 to -170, and the word preview, placed
// 440 above this centre, stands at -80, clear of the disc.
constexpr float kWheelY = -520;
constexpr Color kNightTop{44, 52, 120, 255}, kNightBottom{120, 84, 170, 255};

// Covers the canvas with a dimmed image that takes the touches, so nothing beneath can be pressed
// while it is active. It is returned active, and callers add it last so that it lies over the
// rest.
GameObject* Veil(GameObject* canvas, const std::string& name, const std::string& text) {
    GameObject* loading = MakeFill(canvas, name);
    auto* veil = loading->AddComponent<Image>();
    veil->color = palette::kDim;
    veil->raycastTarget = true;
    GameObject* pill = MakeRect(loading, "Pill", {560, 130});
    AddCard(pill)->raycastTarget = false;
    MakeLabel(pill, "Text", text, {500, 100}, {0, 0}, 52, palette::kInk);
    return loading;
}

Text* WhiteLabel(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos, float font) {
    // The text starts empty; the controller that receives the label fills it in.
    Text* t = MakeLabel(parent, name, "", size, pos, font, palette::kWhite)->GetComponent<Text>();
    t->bestFit = true;
    t->raycastTarget = false;
    return t;
}

// A genie lamp: a gold disc with a flame.
GameObject* Lamp(GameObject* parent, const std::string& name, Vec2 pos, float size) {
    GameObject* g = MakeRect(parent, name, {size, size}, pos);
    Image* disc = AddDisc(g, palette::kGold, palette::kGoldDeep);
    disc->outlineWidth = 6;
    disc->outlineColor = palette::kWhite;
    // The disc is the touch area for the Button that BuildPrize adds to the same object.
    disc->raycastTarget = true;
    auto* icon = MakeFill(g, "Flame", size * 0.22f)->AddComponent<Icon>();
    icon->kind = Icon::Kind::Lightning;
    icon->color = palette::kWhite;
    return g;
}

// Returns a recipe, not an object: each call builds a new holder with its own sparkles. Colour and
// count are captured by value because the recipe is kept and run after this function has returned.
Prefab Burst(Color color, int count) {
    return [color, count](GameObject* parent) {
        GameObject* holder = MakeRect(parent, "Burst", {10, 10});
        PlayTemplates::Sparkles(holder, "Sparkles", color, count, 420, 30);
        return holder;
    };
}

// The day's table: a card with its title, the first places and the player's own row.
DailyTableView* BuildDailyTable(GameObject* parent, Vec2 pos, int topRows) {
    constexpr float kRow = 110;
    // One row more than topRows leaves room for the player's own. With topRows 3 the rows take 440
    // and the card 550; the title is centred at 225 and the rows area runs from -260 to 180,
    // inside a card that ends at -275 and 275.
    float rowsHeight = kRow * static_cast<float>(topRows + 1);
    float h = rowsHeight + 110;
    GameObject* card = MakeRect(parent, "DailyTable", {920, h}, pos);
    AddCard(card, {255, 255, 255, 235}, {240, 232, 255, 235})->raycastTarget = false;
    auto* view = card->AddComponent<DailyTableView>();
    MakeLabel(card, "DailyTableTitle", "جدول اليوم", {800, 70}, {0, h / 2 - 50}, 46, palette::kTealDeep);
    GameObject* area = MakeRect(card, "DailyTableRows", {880, rowsHeight}, {0, -40});
    view->rowsArea = area;
    view->rowPrefab = [](GameObject* p) { return OnlineDialogs::BuildRow(p); };
    view->topRows = topRows;
    view->rowHeight = kRow;
    Text* status =
        MakeLabel(area, "DailyTableMessage", "", {800, 200}, {0, 0}, 46, palette::kInk)->GetComponent<Text>();
    status->bestFit = true;
    status->raycastTarget = false;
    // The message and the loading label share the middle of the rows area. Both start hidden, and
    // the view gets a pointer to each so that it can show them.
    status->gameObject()->SetActive(false);
    view->statusText = status;
    GameObject* loading =
        MakeLabel(area, "DailyTableLoading", "جارٍ التحميل...", {600, 90}, {0, 0}, 44, palette::kInkSoft);
    loading->SetActive(false);
    view->loading = loading;
    return view;
}

// Builds the lamp choice over the exam and stores the circle, its panel and the results table in
// exam, which must already exist. The panel is left hidden.
void BuildPrize(GameObject* canvas, ExamController* exam) {
    GameObject* panel = MakeFill(canvas, "PrizeScreen");
    auto* shade = panel->AddComponent<Image>();
    shade->color = {20, 16, 48, 200};
    shade->raycastTarget = true;
    auto* circle = panel->AddComponent<PrizeChanceCircle>();
    MakeLabel(panel, "PrizeTitle", "اختر مصباحاً!", {900, 120}, {0, 700}, 72, palette::kGold);
    circle->centerPoint = MakeRect(panel, "CenterPoint", {10, 10}, {0, 60});
    GameObject* fx = MakeRect(panel, "CenterFx", {220, 220}, {0, 60});
    AddDisc(fx, {140, 200, 255, 160}, {80, 120, 240, 120})->raycastTarget = false;
    fx->SetActive(false);
    circle->centerFx = fx;
    circle->genieShowPoint = MakeRect(panel, "GenieShowPoint", {10, 10}, {0, 380});
    circle->winParticlePoint = MakeRect(panel, "WinParticlePoint", {10, 10}, {0, 200});
    // The listeners below can outlive the circle, so they hold a handle and check it on every
    // press.
    Handle<PrizeChanceCircle> hc(circle);
    for (int i = 0; i < 4; ++i) {
        // Quarter turns around the point (0, 60) with a radius of 360: lamp 0 stands at (360, 60),
        // lamp 1 at (0, 420), lamp 2 at (-360, 60) and lamp 3 at (0, -300).
        float a = static_cast<float>(i) * 1.5707963f;
        GameObject* lamp =
            Lamp(panel, "GenieLamp_" + std::to_string(i), {360 * std::cos(a), 60 + 360 * std::sin(a)}, 170);
        auto* b = lamp->AddComponent<Button>();
        b->AddListener([hc, i] {
            if (auto* c = hc.get()) c->GenieBtnClick(i);
        });
        // Added in loop order, so the index given to GenieBtnClick is also the lamp's place in
        // this list.
        circle->genieLamp.emplace_back(lamp);
    }
    // Centred on the same spot as GenieShowPoint, so moving one means moving the other.
    GameObject* show = MakeRect(panel, "GenieLampShow", {700, 420}, {0, 380});
    Lamp(show, "Lamp", {0, 90}, 220);
    Text* prize = WhiteLabel(show, "PrizeText", {700, 170}, {0, -150}, 56);
    circle->prizeText = prize;
    circle->genieLampShow = show;
    circle->genieLampDestroyFx = Burst(palette::kGold, 24);
    circle->magicBlueFx = Burst({120, 180, 255, 255}, 40);
    circle->winParticle = Burst(palette::kWhite, 60);
    // The table is 550 high and ends at -405, just under the lowest lamp, whose edge is at -385. A
    // fourth top row would make it overlap that lamp.
    exam->dailyTable = BuildDailyTable(panel, {0, -680}, 3);
    exam->prize = circle;
    exam->prizePanel = panel;
    // Hidden only after everything is built and connected.
    panel->SetActive(false);
}
}  // namespace

// Creates the lobby controller before the widgets, because the listeners need a handle to it and
// the texts, table and button are stored in its fields as they are made.
void DailyMissionScene::BuildLobby(Scene& scene) {
    SceneCatalog::AddCommon(scene);
    scene.CreateObject("TimeManager")->AddComponent<TimeManager>();
    GameObject* canvas = MakeCanvas(nullptr, "Canvas");
    MakeBackground(canvas, kNightTop, kNightBottom);
    auto* lobby = scene.CreateObject("DailyMissionSceneController")->AddComponent<DailyMissionSceneController>();
    Text* title =
        MakeLabel(canvas, "Title", "مهمة اليوم", {900, 200}, {0, 640}, 130, palette::kGold)->GetComponent<Text>();
    title->font = kTitleFont;
    GameObject* card = MakeRect(canvas, "InfoCard", {900, 330}, {0, 350});
    AddCard(card)->raycastTarget = false;
    Text* info = MakeLabel(card, "Info", "", {800, 190}, {0, 45}, 50, palette::kInk)->GetComponent<Text>();
    info->bestFit = true;
    lobby->infoText = info;
    lobby->timeText =
        MakeLabel(card, "ServerTime", "", {700, 70}, {0, -115}, 42, palette::kInkSoft)->GetComponent<Text>();
    lobby->dailyTable = BuildDailyTable(canvas, {0, -150}, 3);
    // Both buttons copy this one handle into their listeners.
    Handle<DailyMissionSceneController> h(lobby);
    GameObject* enter =
        MakeButton(canvas, "ButtonEnterExam", "ابدأ المهمة", {600, 180}, {0, -580}, ButtonStyle::Primary, [h] {
            if (auto* l = h.get()) l->EnterExam();
        });
    lobby->enterButton = enter->GetComponent<Button>();
    MakeIconButton(canvas, "ButtonBack", Icon::Kind::Back, 136, {-430, 820}, ButtonStyle::Round, [h] {
        if (auto* l = h.get()) l->GoToIntroScene();
    });
    // Made last, so it also covers the enter and back buttons.
    lobby->loadingPanel = Veil(canvas, "LoadingPanel", "جارٍ الاتصال...");
}

void DailyMissionScene::BuildExam(Scene& scene) {
    SceneCatalog::AddCommon(scene);
    GameObject* canvas = MakeCanvas(nullptr, "Canvas");
    MakeBackground(canvas, kNightTop, kNightBottom);
    GameObject* ctrlObj = scene.CreateObject("ExamController");
    auto* mono = ctrlObj->AddComponent<MonoUtils>();
    // Only the letter tile is set here. The cell, line, coin and prize bag recipes that the game
    // screen also sets stay unset, so code running in this scene must not count on them.
    mono->imageLetter = PlayTemplates::LetterTile;
    auto* exam = ctrlObj->AddComponent<ExamController>();

    GameObject* panel = MakeFill(canvas, "ExamPanel");
    exam->levelText = WhiteLabel(panel, "ExamLevel", {900, 100}, {0, 760}, 56);
    GameObject* words = MakeRect(panel, "AnswersCard", {960, 420}, {0, 330});
    AddCard(words, {255, 255, 255, 230}, {240, 232, 255, 230})->raycastTarget = false;
    Text* answers = MakeLabel(words, "Answers", "", {900, 380}, {0, 0}, 64, palette::kInk)->GetComponent<Text>();
    answers->bestFit = true;
    exam->wordsText = answers;

    // The letter wheel, as on the game screen.
    GameObject* wheelArea = MakeRect(panel, "WheelArea", {1080, 760}, {0, kWheelY});
    GameObject* disc = MakeRect(wheelArea, "WheelDisc", {700, 700});
    Image* img = AddDisc(disc, {213, 220, 226, 255}, {159, 201, 236, 255});
    img->outlineWidth = 8;
    img->outlineColor = {255, 255, 255, 170};
    GameObject* panObj = MakeRect(panel, "Pan", {10, 10});
    auto* pan = panObj->AddComponent<Pan>();
    auto* drawer = panObj->AddComponent<LineDrawer>();
    // Made after the disc and before the centre point, so the drag line passes over the disc and
    // under the letters.
    GameObject* lineObj = MakeRect(wheelArea, "Line", {10, 10});
    auto* line = lineObj->AddComponent<LineRenderer>();
    line->useWorldSpace = true;
    line->SetWidth(30);
    line->startColor = line->endColor = {255, 255, 255, 255};
    line->raycastTarget = false;
    drawer->lineRenderer = line;
    GameObject* centre = MakeRect(wheelArea, "CenterPoint", {10, 10});
    // Enlarges whatever is placed under the centre: a letter 100 units out in this frame appears
    // 225 units from the middle of the wheel.
    centre->transform.localScale = {kWheelScale, kWheelScale, 1};
    pan->centerPoint = centre;

    GameObject* previewObj = panel->CreateChild("TextPreview");
    auto* preview = previewObj->AddComponent<TextPreview>();
    preview->lineMaterial = line;
    PlayTemplates::WordPreview(preview, {0, kWheelY + 440});
    // The drawer and the pan must share one preview, as both act on the same word.
    drawer->textPreview = preview;
    pan->textPreview = preview;
    exam->pan = pan;
    exam->examPanel = panel;
    panel->SetActive(false);

    // A child of the canvas, not of the exam panel, so it can be shown while that panel is hidden.
    Text* message = WhiteLabel(canvas, "ExamMessage", {900, 300}, {0, 200}, 54);
    message->gameObject()->SetActive(false);
    exam->messageText = message;
    Handle<ExamController> he(exam);
    exam->backButton =
        MakeButton(canvas, "ButtonBackToMap", "الخريطة", {420, 150}, {0, -200}, ButtonStyle::Primary, [he] {
            if (auto* e = he.get()) e->BackToMap();
        });
    // Comes after the exam panel so that the prize screen covers it, and before the veil, which
    // must cover both.
    BuildPrize(canvas, exam);
    exam->loadingPanel = Veil(canvas, "LoadingPanel", "جارٍ التحميل...");
}

}  // namespace qb
