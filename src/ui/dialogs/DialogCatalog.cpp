/*
 * Builds the game's pop-up windows in code and supplies them as prefabs, functions that create a
 * fresh window under a given parent. Each builder makes a card with MakeDialogWindow, fills it
 * with labels and buttons wired to the dialog's methods, and returns the finished object. Template
 * prefers a registered prefab, then a builder from here, then a window saying that it is
 * unavailable. CreateDialogLayer hands the complete list to a new DialogController, so features
 * have to register their windows before it runs; a later Register does not change the list already
 * handed over.
 */
#include "ui/dialogs/DialogCatalog.h"
#include "ui/AccessibilityOptions.h"
#include "ui/FunctionToggle.h"

#include "ui/dialogs/DialogWindow.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/anim/Animator.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "progress/GameVersion.h"
#include "ui/ButtonMusicToggle.h"
#include "ui/ButtonSoundToggle.h"
#include "ui/LevelUpPrizeController.h"
#include "ui/PluginExtension.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/DialogController.h"
#include "ui/dialogs/DialogOverlay.h"
#include "ui/dialogs/HowToPlayDialog.h"
#include "ui/dialogs/OkDialog.h"
#include "ui/dialogs/PauseDialog.h"
#include "ui/dialogs/PromoteDialog.h"
#include "ui/dialogs/PromoteQuitDialog.h"
#include "ui/dialogs/YesNoDialog.h"
#include "ui/kit/Icon.h"
#include "ui/kit/UiKit.h"

namespace qb {

using namespace ui;

namespace {

// One row of kEntries. The row's position is the DialogType value, so a new type needs its row at
// the same place as in the enum. Too many rows do not compile, but a missing last row does:
// std::array fills it with null pointers, which Title and ObjectName cannot turn into strings.
struct Entry {
    const char* objectName;
    const char* title;
};

// Object name and title of every window, by DialogType value.
const std::array<Entry, kDialogTypeCount> kEntries{{
    {"PromoteQuitDialog", "الخروج"},
    {"PromoteDialog", "الملف الشخصي"},
    {"LeaderBoardDialog", "لوحة المتصدرين"},
    {"PauseDialog", "استراحة"},
    {"SettingsDialog", "الإعدادات"},
    {"YesNoDialog", "تأكيد"},
    {"OkDialog", "تنبيه"},
    {"ShopDialog", "المتجر"},
    {"InviteFriendsDialog", "دعوة الأصدقاء"},
    {"HowtoPlayDialog", "طريقة اللعب"},
    {"ExtraWordDialog", "الكلمات الإضافية"},
    {"WinDialog", "أحسنت!"},
    {"RewardedVideoDialog", "جائزة الفيديو"},
    {"RateDialog", "قيّم اللعبة"},
    {"DailyRewardDialog", "الجائزة اليومية"},
    {"PurchaseSuccess", "تم الشراء"},
    {"PurchaseFailed", "لم يتم الشراء"},
    {"NetworkError", "لا يوجد اتصال"},
    {"AdsProcessError", "خطأ في الإعلان"},
    {"NoAdsReady", "لا يوجد إعلان"},
    {"LevelInfo", "المرحلة"},
    {"UpdateMenuDialog", "تحديث جديد"},
    {"RewardedUpdateDialog", "جائزة التحديث"},
    {"AboutDialog", "حول اللعبة"},
    {"LevelExtraWordDialog", "كلمات المرحلة"},
    {"InviteFriendsPrizeDialog", "جائزة الدعوة"},
    {"DataSavedDialog", "تم الحفظ"},
    {"MeaningWordDialog", "معنى الكلمة"},
    {"LeagueLeaderBoardDialog", "جدول الدوري"},
    {"LevelLockedDialog", "المرحلة مقفلة"},
    {"PromoteQuitStoryDialog", "ترك القصة"},
    {"LeagueLockedDialog", "الدوري مغلق"},
    {"OldIranDialog", "حكاية قديمة"},
    {"UpdateGameToStartLeague", "حدّث اللعبة"},
    {"RewardedVideoPrize30Dialog", "جائزة الفيديو"},
    {"SpinWheelDialog", "عجلة الحظ"},
    {"WordsNotebookDialog", "دفتر الكلمات"},
    {"ReportWordDialog", "الإبلاغ عن كلمة"},
    {"AccessibilityDialog", "سهولة الاستخدام"},
}};

// Fill of the inset panels made by MakePanel.
constexpr Color kPanel{246, 236, 218, 255};
// Dark enough for the white label of a switched-off toggle.
constexpr Color kToggleOff{110, 102, 128, 255};

// A soft inset panel inside a card.
GameObject* MakePanel(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos, float radius = 36) {
    GameObject* g = MakeRect(parent, name, size, pos);
    auto* img = g->AddComponent<Image>();
    img->shape = Image::Shape::RoundedRect;
    img->cornerRadius = radius;
    img->color = kPanel;
    // The panel is only a background, so it does not catch touches itself.
    img->raycastTarget = false;
    return g;
}

// Makes a button that carries a Toggle component, which must have btnOnColor and btnOffColor. The
// button is returned so that the caller can set up the toggle further, as BuildAccessibility does
// with its read and write functions.
template <class Toggle>
GameObject* MakeToggle(GameObject* parent, const std::string& name, const std::string& text, Vec2 size, Vec2 pos) {
    GameObject* b = MakeButton(parent, name, text, size, pos, ButtonStyle::Secondary);
    // Without the style's bottom gradient the button can show one flat colour for on and another
    // for off.
    b->GetComponent<Image>()->gradientBottom.reset();
    auto* t = b->AddComponent<Toggle>();
    t->btnOnColor = palette::kTeal;
    t->btnOffColor = kToggleOff;
    return b;
}

// A question with two answers. The text here is a default; it can be replaced through the dialog's
// message handle.
GameObject* BuildYesNo(GameObject* parent) {
    auto w = MakeDialogWindow<YesNoDialog>(parent, DialogType::YesNo, {880, 640});
    w.dialog->message = dialog_window::MakeMessage(w.card, "هل أنت متأكد؟", {760, 250}, {0, 40});
    // Yes stands on the right, where right-to-left reading begins. Two buttons 330 wide centred at
    // 185 and -185 leave a gap of 40 between them.
    MakeButton(w.card, "ButtonYes", "نعم", {330, 132}, {185, -200}, ButtonStyle::Primary,
               OnDialog(w.dialog, [](YesNoDialog& d) { d.OnYesClick(); }));
    MakeButton(w.card, "ButtonNo", "لا", {330, 132}, {-185, -200}, ButtonStyle::Secondary,
               OnDialog(w.dialog, [](YesNoDialog& d) { d.OnNoClick(); }));
    return w.Finish();
}

// A notice with a single button. Its message starts empty, so a text has to be set through the
// dialog's message handle for the window to say anything.
GameObject* BuildOk(GameObject* parent) {
    auto w = MakeDialogWindow<OkDialog>(parent, DialogType::Ok, {880, 600});
    w.dialog->message = dialog_window::MakeMessage(w.card, "", {760, 240}, {0, 40});
    MakeButton(w.card, "ButtonOk", "حسناً", {400, 132}, {0, -180}, ButtonStyle::Primary,
               OnDialog(w.dialog, [](OkDialog& d) { d.OnOkClick(); }));
    return w.Finish();
}

// The same layout as BuildYesNo, but leaving has the Danger style because it ends the game
// session, and staying is the quieter choice.
GameObject* BuildPromoteQuit(GameObject* parent) {
    auto w = MakeDialogWindow<PromoteQuitDialog>(parent, DialogType::PromoteQuit, {880, 640});
    w.dialog->message = dialog_window::MakeMessage(w.card, "هل تريد الخروج من اللعبة؟", {760, 250}, {0, 40});
    MakeButton(w.card, "ButtonYes", "خروج", {330, 132}, {185, -200}, ButtonStyle::Danger,
               OnDialog(w.dialog, [](PromoteQuitDialog& d) { d.OnYesClick(); }));
    MakeButton(w.card, "ButtonNo", "البقاء", {330, 132}, {-185, -200}, ButtonStyle::Secondary,
               OnDialog(w.dialog, [](PromoteQuitDialog& d) { d.OnNoClick(); }));
    return w.Finish();
}

// The pause menu. The buttons forward to PauseDialog's methods, while the two toggles bring their
// own components and need no listener here.
GameObject* BuildPause(GameObject* parent) {
    auto w = MakeDialogWindow<PauseDialog>(parent, DialogType::Pause, {860, 1000});
    w.dialog->overlayInWordStack = true;
    GameObject* c = w.card;
    MakeButton(c, "ButtonContinue", "متابعة", {640, 150}, {0, 290}, ButtonStyle::Primary,
               OnDialog(w.dialog, [](PauseDialog& d) { d.OnContinueClick(); }));
    MakeButton(c, "ButtonMenu", "الخريطة", {640, 132}, {0, 118}, ButtonStyle::Secondary,
               OnDialog(w.dialog, [](PauseDialog& d) { d.OnMenuClick(); }));
    // The paired buttons line up with the 640 wide ones above: 305 wide and centred at 167, one
    // reaches from 14.5 to 319.5, and its twin mirrors it on the left.
    MakeToggle<ButtonSoundToggle>(c, "ButtonSound", "الصوت", {305, 120}, {167, -40});
    MakeToggle<ButtonMusicToggle>(c, "ButtonMusic", "الموسيقى", {305, 120}, {-167, -40});
    MakeButton(c, "ButtonHowToPlay", "طريقة اللعب", {305, 120}, {167, -190}, ButtonStyle::Round,
               OnDialog(w.dialog, [](PauseDialog& d) { d.OnHowToPlayClick(); }));
    MakeButton(c, "ButtonShare", "مشاركة", {305, 120}, {-167, -190}, ButtonStyle::Round,
               OnDialog(w.dialog, [](PauseDialog& d) { d.OnShareClick(); }));
    MakeButton(c, "ButtonExit", "خروج من اللعبة", {640, 124}, {0, -355}, ButtonStyle::Danger,
               OnDialog(w.dialog, [](PauseDialog& d) { d.OnExitGameClick(); }));
    return w.Finish();
}

// Settings needs no class of its own: the plain Dialog opens and closes the window, and the
// toggles do the rest.
GameObject* BuildSettings(GameObject* parent) {
    auto w = MakeDialogWindow<Dialog>(parent, DialogType::Settings, {820, 640});
    w.dialog->overlayInWordStack = true;
    MakeToggle<ButtonSoundToggle>(w.card, "ButtonSound", "الصوت", {560, 130}, {0, 110});
    MakeToggle<ButtonMusicToggle>(w.card, "ButtonMusic", "الموسيقى", {560, 130}, {0, -60});
    MakeLabel(w.card, "Hint", "اضغط لتشغيل أو إيقاف", {600, 60}, {0, -210}, 38, palette::kInkSoft);
    return w.Finish();
}

// Holds two on/off options and a button that steps through the text sizes. The values live in
// AccessibilityOptions; the window only reads and changes them there.
GameObject* BuildAccessibility(GameObject* parent) {
    auto w = MakeDialogWindow<Dialog>(parent, DialogType::accessibility, {820, 980});
    w.dialog->overlayInWordStack = true;
    GameObject* contrast = MakeToggle<FunctionToggle>(w.card, "ButtonHighContrast", "تباين عالٍ", {600, 130}, {0, 250});
    auto* c = contrast->GetComponent<FunctionToggle>();
    // FunctionToggle is general, so it gets the option as a pair of functions. Both have to refer
    // to the same option, or the button would show one setting and change another.
    c->read = [] { return AccessibilityOptions::HighContrast(); };
    c->write = [](bool on) { AccessibilityOptions::SetHighContrast(on); };
    GameObject* size =
        MakeButton(w.card, "ButtonTextSize", AccessibilityOptions::TextSizeName(AccessibilityOptions::TextSize()),
                   {600, 130}, {0, 80}, ButtonStyle::Secondary);
    // The listener keeps a handle instead of the raw pointer, so that the label is updated only
    // while the button still exists.
    Handle<GameObject> sizeButton(size);
    size->GetComponent<Button>()->AddListener([sizeButton] {
        // Steps to the next size and wraps from the last to the first: if kTextSizes were 3, the
        // sizes would go 0, 1, 2 and back to 0.
        const int next = (AccessibilityOptions::TextSize() + 1) % AccessibilityOptions::kTextSizes;
        // The option is stored before the label is touched, so the new size counts even if the
        // button is gone.
        AccessibilityOptions::SetTextSize(next);
        if (GameObject* b = sizeButton.get())
            if (Text* t = b->GetComponentInChildren<Text>()) SetLabel(t, AccessibilityOptions::TextSizeName(next));
    });
    GameObject* motion = MakeToggle<FunctionToggle>(w.card, "ButtonReducedMotion", "حركة أقل", {600, 130}, {0, -90});
    auto* m = motion->GetComponent<FunctionToggle>();
    m->read = [] { return AccessibilityOptions::ReducedMotion(); };
    m->write = [](bool on) { AccessibilityOptions::SetReducedMotion(on); };
    // Explains in words the signs that go with the result colours, so that a result can be told
    // without seeing its colour.
    dialog_window::MakeMessage(w.card,
                               "نتيجة كل كلمة تظهر برمز مع لونها: علامة صح للكلمة الصحيحة، وإشارة خطأ للخاطئة، "
                               "وسهم دائري للكلمة الموجودة.",
                               {660, 220}, {0, -290}, 36);
    return w.Finish();
}

// AboutDialog adds no methods to Dialog, so the OK button below spells out both of its steps.
GameObject* BuildAbout(GameObject* parent) {
    auto w = MakeDialogWindow<AboutDialog>(parent, DialogType::aboutUs, {860, 820});
    MakeLabel(w.card, "GameName", "كويليت بليتز", {700, 130}, {0, 230}, 92, palette::kOrangeDeep)
        ->GetComponent<Text>()
        ->font = kTitleFont;
    w.dialog->message = dialog_window::MakeMessage(
        w.card, "لعبة كلمات عربية: اسحب الحروف على العجلة لتكوّن الكلمات وتملأ الشبكة، واربح النجوم والعملات.",
        {720, 250}, {0, 40}, 46);
    MakeLabel(w.card, "Version", std::string("الإصدار ") + GameVersion::ANDROID, {600, 60}, {0, -130}, 38,
              palette::kInkSoft);
    MakeButton(w.card, "ButtonOk", "حسناً", {400, 128}, {0, -270}, ButtonStyle::Primary,
               OnDialog(w.dialog, [](AboutDialog& d) {
                   // The click sound comes before Close, which may go straight on to destroying
                   // the window when there is no closing clip to play.
                   d.PlayButton();
                   d.Close();
               }));
    return w.Finish();
}

// Builds the profile window and stores the parts that change in PromoteDialog's handles: level,
// name, input field, rank title, total, rank cells and loading panel. The texts put in here, such
// as "1" and "0", are placeholders for the dialog to overwrite. A part that is built but not
// assigned to its handle would keep its placeholder.
GameObject* BuildProfile(GameObject* parent) {
    auto w = MakeDialogWindow<PromoteDialog>(parent, DialogType::UserLevel, {900, 1500}, false);
    PromoteDialog* d = w.dialog;
    d->overlayInWordStack = true;
    d->Nicknames = DialogCatalog::Nicknames();
    GameObject* c = w.card;
    // The close button is added by hand so that it runs OnCloseClick of this dialog.
    dialog_window::AddCloseButton(c, w.size, OnDialog(d, [](PromoteDialog& p) { p.OnCloseClick(); }));

    // Level badge.
    GameObject* badge = MakeRect(c, "LevelBadge", {200, 200}, {0, 500});
    auto* disc = badge->AddComponent<Image>();
    disc->shape = Image::Shape::Circle;
    disc->color = palette::kTeal;
    disc->gradientBottom = palette::kTealDeep;
    disc->outlineWidth = 8;
    disc->outlineColor = palette::kWhite;
    disc->shadowBlur = 18;
    disc->shadowColor = {40, 20, 60, 70};
    disc->raycastTarget = false;
    Text* level = AddLabel(MakeFill(badge, "UserLevel", 30), "1", 96, palette::kWhite);
    level->outlineColor = {10, 70, 60, 90};
    // The dialog writes the player's level into this label; the disc behind it is only decoration.
    d->userLevel = level;
    MakeLabel(c, "LevelCaption", "المستوى", {400, 56}, {0, 370}, 40, palette::kInkSoft);

    // Name as shown, and the field to change it.
    d->showTxt = MakeLabel(c, "ShowTxt", "", {760, 80}, {0, 290}, 58, palette::kInk)->GetComponent<Text>();
    GameObject* input = MakeRect(c, "UserInput", {640, 100}, {0, 185});
    auto* box = input->AddComponent<Image>();
    box->shape = Image::Shape::RoundedRect;
    box->cornerRadius = 50;
    box->color = palette::kWhite;
    box->outlineWidth = 4;
    box->outlineColor = palette::kCardEdge;
    auto* field = input->AddComponent<InputField>();
    field->characterLimit = 20;
    // Changes only what is shown: the typed text comes in by const reference and a converted copy
    // goes out, with Arabic numerals and the Arabic form of yeh.
    field->displayText = [](const std::string& s) {
        return PluginExtension::ConvertArabicNumerals(PluginExtension::ToArabicYeh(s));
    };
    field->textComponent = AddLabel(MakeRect(input, "Text", {560, 100}), "", 46, palette::kInk);
    // Has the same size and place as the text above, so the hint appears just where the name will
    // be typed.
    field->placeholder = AddLabel(MakeRect(input, "Placeholder", {560, 100}), "اكتب اسمك هنا", 42, palette::kInkSoft);
    d->userInputFiled = field;

    // Title of the player's rank.
    GameObject* pill = MakeRect(c, "NicknamePill", {520, 104}, {0, 55});
    Image* gold = AddCard(pill, palette::kGold, palette::kGoldDeep, 52);
    gold->outlineWidth = 5;
    gold->outlineColor = palette::kWhite;
    gold->shadowBlur = 12;
    // Only this label takes the rank's title; the gold card behind it stays the same for every
    // rank.
    Text* nick = AddLabel(MakeRect(pill, "UserNickname", {460, 104}, {0, 4}), "", 58, palette::kWhite,
                          TextAnchor::MiddleCenter, kTitleFont);
    nick->outlineColor = {140, 80, 0, 110};
    d->userNickname = nick;

    // Total score.
    GameObject* stat = MakePanel(c, "TotalPanel", {720, 120}, {0, -85});
    MakeLabel(stat, "TotalCaption", "مجموع النقاط", {360, 80}, {150, 0}, 44, palette::kInkSoft,
              TextAnchor::MiddleRight);
    d->totalPoint =
        MakeLabel(stat, "TotalPoint", "0", {300, 90}, {-170, 0}, 60, palette::kOrangeDeep, TextAnchor::MiddleLeft)
            ->GetComponent<Text>();

    // The rank table: ranks 1-5 down the right column, 6-10 down the left.
    MakeLabel(c, "RanksCaption", "الألقاب والنقاط التي تبلغها", {760, 60}, {0, -200}, 40, palette::kInkSoft);
    const auto& names = DialogCatalog::Nicknames();
    // The loop reads names and kRankFloors without a bounds check, so both need at least ten
    // entries in the same rank order.
    for (int i = 0; i < 10; ++i) {
        // The first five ranks go to the right column and the rest to the left, each column
        // starting again at the top. For i = 7, x is -200 and y is -285 - 86 * 2 = -457, the third
        // row on the left.
        const float x = i < 5 ? 200.0f : -200.0f;
        const float y = -285.0f - 86.0f * static_cast<float>(i % 5);
        GameObject* cell = MakeRect(c, "Rank" + std::to_string(i + 1), {384, 74}, {x, y});
        Image* bg = AddCard(cell, palette::kWhite, palette::kCardEdge, 35);
        bg->shadowBlur = 6;
        bg->shadowOffset = {0, -4};
        bg->raycastTarget = false;
        // The name is aligned to the right and the points to the left, so the two sit at opposite
        // ends of the cell.
        MakeLabel(cell, "Name", names[static_cast<size_t>(i)], {220, 74}, {68, 2}, 40, palette::kInk,
                  TextAnchor::MiddleRight);
        MakeLabel(cell, "From", std::to_string(PromoteDialog::kRankFloors[i]), {140, 74}, {-106, 2}, 38,
                  palette::kInkSoft, TextAnchor::MiddleLeft);
        // Cells are added in rank order, so rankCells[i] belongs to rank i + 1. The background
        // image is kept, which lets the dialog restyle a single cell.
        d->rankCells.emplace_back(bg);
    }

    // The veil fills the whole card and is made after the other parts so that it lies over them.
    // Its colour is slightly see-through, and its corners are rounded to follow the card.
    GameObject* loading = MakeFill(c, "LoadingPanel");
    auto* veil = loading->AddComponent<Image>();
    veil->shape = Image::Shape::RoundedRect;
    veil->cornerRadius = 56;
    veil->color = {255, 250, 241, 230};
    MakeLabel(loading, "Loading", "جارٍ التحميل", {600, 80}, {0, 0}, 50, palette::kInkSoft);
    // Starts hidden; the dialog reaches it through loadingPanel when it has something to wait for.
    loading->SetActive(false);
    d->loadingPanel = loading;
    return w.Finish();
}

// One tab of the how-to-play window: the tab's caption, the large sign in the disc and the
// explanation below it.
struct Page {
    const char* tab;
    const char* glyph;
    const char* text;
};

// Builds three tabs and their pages, which all share one area of the card; showing a page means
// activating it and deactivating the others.
GameObject* BuildHowToPlay(GameObject* parent) {
    auto w = MakeDialogWindow<HowToPlayDialog>(parent, DialogType::HowtoPlay, {900, 1180});
    static const Page pages[] = {
        {"الحروف", "١", "اسحب إصبعك فوق حروف العجلة لتكوّن كلمة، ثم ارفعه. كل كلمة صحيحة تملأ صفاً في الشبكة."},
        {"الكلمات", "٢", "الكلمات الصحيحة التي ليست في الشبكة تُجمع ككلمات إضافية، ومع كل مجموعة منها تربح عملات."},
        {"التلميحات", "٣", "إذا احترت فاستعمل العملات لكشف حرف في الشبكة. أكمل المرحلة لتربح النجوم والعملات."},
    };
    HowToPlayDialog* d = w.dialog;
    // The count has to match the rows of pages and is written out by hand, so a fourth page needs
    // both this number and new tab positions.
    for (int i = 0; i < 3; ++i) {
        // Gives 270, 0 and -270, so the first tab is the rightmost one, in reading order.
        const float x = 270.0f - 270.0f * static_cast<float>(i);
        // The button's own label stays empty because the caption is a separate object below, which
        // the dialog can reach on its own. The listener captures i by value, so each tab keeps its
        // own number after the loop ends.
        GameObject* tab = MakeButton(w.card, "Tab" + std::to_string(i), "", {250, 100}, {x, 420}, ButtonStyle::Round,
                                     OnDialog(d, [i](HowToPlayDialog& h) { h.SetCurrentTab(i); }));
        GameObject* name = MakeFill(tab, "TabName", 14);
        AddLabel(name, pages[i].tab, 44, palette::kInkSoft);
        // These three lists and tabContents are filled once per pass, so the same index means the
        // same tab in all four. SetCurrentTab receives that index.
        d->tabButtons.emplace_back(tab);
        d->tabNameObjects.emplace_back(name);
        d->tabName.emplace_back(pages[i].tab);

        GameObject* content = MakeRect(w.card, "Page" + std::to_string(i), {800, 700}, {0, -20});
        GameObject* disc = MakeRect(content, "Number", {230, 230}, {0, 170});
        auto* img = disc->AddComponent<Image>();
        img->shape = Image::Shape::Circle;
        img->color = palette::kTeal;
        img->gradientBottom = palette::kTealDeep;
        img->outlineWidth = 8;
        img->outlineColor = palette::kWhite;
        img->shadowBlur = 16;
        img->raycastTarget = false;
        // Fitting is switched off so that the sign keeps its size of 120 in each disc.
        AddLabel(MakeFill(disc, "Glyph", 30), pages[i].glyph, 120, palette::kWhite)->bestFit = false;
        dialog_window::MakeMessage(content, pages[i].text, {720, 300}, {0, -150}, 48);
        // Only the first page is active at the start; otherwise the three texts would be drawn
        // over each other.
        content->SetActive(i == 0);
        d->tabContents.emplace_back(content);
    }
    MakeButton(w.card, "ButtonOk", "فهمت", {420, 130}, {0, -470}, ButtonStyle::Primary,
               OnDialog(d, [](HowToPlayDialog& h) { h.OnCloseClick(); }));
    return w.Finish();
}

// A window type that no feature has registered a window for (the game registers one for every
// type; a test guards that): rather than nothing, a window that says it cannot be shown, and OK.
Prefab Unavailable(DialogType type) {
    // The type is captured by value because the prefab outlives this call. The error is logged
    // when the window is built, not when the list of templates is made, so an unregistered type
    // that is never opened stays quiet.
    return [type](GameObject* parent) {
        Log::Error("no window is registered for " + DialogCatalog::ObjectName(type));
        // The window keeps the requested type, although its behaviour is that of OkDialog.
        auto w = MakeDialogWindow<OkDialog>(parent, type, {860, 600});
        w.dialog->message = dialog_window::MakeMessage(w.card, "تعذّر فتح هذه النافذة.", {700, 200}, {0, 40}, 56);
        // The fixed object name lets other code recognise this window by its message, whatever the
        // dialog type.
        w.dialog->message->gameObject()->name = DialogCatalog::kUnavailableMessage;
        MakeButton(w.card, "ButtonOk", "حسناً", {400, 128}, {0, -175}, ButtonStyle::Primary,
                   OnDialog(w.dialog, [](OkDialog& d) { d.OnOkClick(); }));
        return w.Finish();
    };
}

}  // namespace

// The list is made on the first call and kept until the program ends, so the returned reference
// stays valid.
const std::vector<std::string>& DialogCatalog::Nicknames() {
    // The same titles the level-up panel names a rank by.
    static const std::vector<std::string> names = LevelUpPrizeController::DefaultNicknames();
    return names;
}

namespace {
// Turns a type into its table row. The range check matters because an enum can hold a value cast
// from any integer, and indexing the array with it would read outside the table.
const Entry& EntryOf(DialogType type) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= kDialogTypeCount) throw std::out_of_range("no such dialog type");
    return kEntries[static_cast<size_t>(i)];
}
}  // namespace

// Like ObjectName, returns a copy and throws std::out_of_range for a value outside the table.
std::string DialogCatalog::Title(DialogType type) { return EntryOf(type).title; }

std::string DialogCatalog::ObjectName(DialogType type) { return EntryOf(type).objectName; }

namespace {
// The map is created on first use, so a Register call works even while other files' static objects
// are still being set up.
std::map<DialogType, Prefab>& Registered() {
    static std::map<DialogType, Prefab> registered;
    return registered;
}
}  // namespace

// A later registration replaces an earlier one for the same type. An empty prefab removes the
// entry, after which Template falls back to the window built here.
void DialogCatalog::Register(DialogType type, Prefab prefab) {
    if (prefab)
        Registered()[type] = std::move(prefab);
    else
        Registered().erase(type);
}

// Returns a prefab for any type: the registered one first, so that a feature can also replace a
// window built here, and then the builder for the type.
Prefab DialogCatalog::Template(DialogType type) {
    if (auto it = Registered().find(type); it != Registered().end()) return it->second;
    switch (type) {
        case DialogType::PromoteQuit:
            return BuildPromoteQuit;
        case DialogType::UserLevel:
            return BuildProfile;
        case DialogType::Pause:
            return BuildPause;
        case DialogType::Settings:
            return BuildSettings;
        case DialogType::accessibility:
            return BuildAccessibility;
        case DialogType::YesNo:
            return BuildYesNo;
        case DialogType::Ok:
            return BuildOk;
        case DialogType::HowtoPlay:
            return BuildHowToPlay;
        case DialogType::aboutUs:
            return BuildAbout;
        default:
            // Types that have no builder here still get a window that opens, so a forgotten
            // registration shows up as a message and a log line.
            return Unavailable(type);
    }
}

// The order is part of the contract: element i is the template of the DialogType with value i. No
// type is skipped, as that would shift the ones after it.
std::vector<Prefab> DialogCatalog::Templates() {
    std::vector<Prefab> all;
    all.reserve(kDialogTypeCount);
    for (int i = 0; i < kDialogTypeCount; ++i) all.push_back(Template(static_cast<DialogType>(i)));
    return all;
}

// Creates the controller and, apart from it, the dimming layer. The engine must exist, and each
// call makes a new pair. Only the controller is returned.
DialogController* DialogCatalog::CreateDialogLayer() {
    Engine& engine = Engine::Get();
    GameObject* managerObj = engine.CreateObject("DialogController");
    auto* manager = managerObj->AddComponent<DialogController>();
    // Copies the prefabs as registered at this moment.
    manager->baseDialogs = Templates();

    // With no parent the canvas is a root of its own, and kSortingOrder sets its place among the
    // other canvases.
    GameObject* layer = MakeCanvas(nullptr, "DialogOverlay", kSortingOrder);
    GameObject* dim = MakeFill(layer, "Overlay");
    auto* img = dim->AddComponent<Image>();
    img->color = palette::kDim;
    // The dim layer has to catch touches, or they would reach the buttons of the scene behind an
    // open window.
    img->raycastTarget = true;
    dim->AddComponent<DialogOverlay>();
    return manager;
}

}  // namespace qb
