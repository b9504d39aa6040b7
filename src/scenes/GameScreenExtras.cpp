/*
 * Adds the level start banner and the step-by-step lessons to a game screen under construction.
 * The banner is built at once, inactive, while a lesson is stored as a template that makes its own
 * canvas when it is run. A lesson's hand finds its targets by object name, so the wheel tiles and
 * buttons must keep the names looked up here. The same lookup runs when the lesson is created and
 * again for each pose of the hand, which keeps the gesture in step with the level and the layout.
 */
#include "scenes/GameScreenExtras.h"

#include <functional>
#include <string>
#include <vector>

#include "game/MainController.h"
#include "game/WordText.h"
#include "navigation/HandTutorialController.h"
#include "navigation/PreLevelInfo.h"
#include "navigation/TutorialController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Image.h"
#include "progress/GameState.h"
#include "scenes/GiveWayToPreview.h"
#include "scenes/HandIcon.h"
#include "scenes/LandPicture.h"
#include "scenes/LandscapeSpot.h"
#include "ui/Paragraph.h"
#include "ui/kit/UiKit.h"

namespace qb {

namespace {
using namespace ui;

// Looks an object up by name and gives the centre of its world rect. A renamed or absent target
// raises no error; the caller's fallback point is used in its place.
Vec2 CanvasPoint(const std::string& name, Vec2 fallback) {
    GameObject* g = Engine::Get().Find(name);
    return g ? g->transform.WorldRect().Center() : fallback;
}

// The wheel tiles that spell the level's answer number `which` (shortest first).
std::vector<Vec2> AnswerPath(int which) {
    // The result is empty when no level is loaded or it has no answers, so callers must be ready
    // for that.
    std::vector<Vec2> pts;
    MainController* mc = MainController::instance.get();
    if (!mc || !mc->gameLevel) return pts;
    std::vector<std::string> letters = WordText::Letters(mc->gameLevel->TrimmedWord());
    std::vector<std::string> answers = mc->gameLevel->AnswerList();
    if (answers.empty()) return pts;
    // The stable sort keeps answers of equal length in list order, so the same answer is chosen at
    // every pose and the path does not jump between words.
    std::stable_sort(answers.begin(), answers.end(),
                     [](auto& a, auto& b) { return WordText::Length(a) < WordText::Length(b); });
    // The index is capped at the last answer: with a single answer, which = 1 becomes min(1, 0) =
    // 0 and the second lesson shows the same word as the first.
    const std::string& answer =
        answers[static_cast<size_t>(std::min<int>(which, static_cast<int>(answers.size()) - 1))];
    // A tile is spent once. For tiles A, B, A and the answer ABA, the first A takes tile 0 and the
    // second takes tile 2, so the path does not return to the start. A letter with no free tile is
    // left out of the path.
    std::vector<bool> used(letters.size(), false);
    for (const std::string& ch : WordText::Letters(answer))
        for (size_t i = 0; i < letters.size(); ++i)
            if (!used[i] && letters[i] == ch) {
                used[i] = true;
                pts.push_back(CanvasPoint("Letter_" + std::to_string(i), {0, -500}));
                break;
            }
    return pts;
}

// The hand's clip: a drag through the points `where` gives (or a double tap on one point),
// looping. The points are asked for every pose: the screen is laid out anew when the window
// changes size, and the hand follows the tiles there.
AnimationClip HandClip(std::function<std::vector<Vec2>()> where, float seconds, HandIcon* hand) {
    AnimationClip clip("Hand", seconds, true);
    Handle<HandIcon> h(hand);
    // The pose holds a Handle to the icon, not a bare pointer, because the clip is stored apart
    // from the icon and may be posed when the icon is gone.
    clip.WithPose([where = std::move(where), seconds, h](GameObject& obj, float t) {
        const std::vector<Vec2> pts = where();
        if (pts.empty()) return;
        float u = t / seconds;
        Vec2 at = pts.front();
        bool down = false;
        if (pts.size() == 1) {
            // Two presses make the double tap. In a 1.4 second loop they last from 0.28 to 0.49
            // and from 0.77 to 0.98 seconds.
            down = (u > 0.2f && u < 0.35f) || (u > 0.55f && u < 0.7f);
        } else if (u < 0.15f) {
            at = pts.front();
            // The hand rests on the first tile before pressing, so the start of the drag can be
            // seen.
            down = u > 0.08f;
        } else if (u < 0.8f) {
            // Spreads the drag evenly over the segments, whatever their length. With 4 points and
            // u = 0.475, k is 0.5 * 3 = 1.5, so the hand is halfway between points 1 and 2.
            float k = (u - 0.15f) / 0.65f * static_cast<float>(pts.size() - 1);
            // Capping i at the last segment keeps pts[i + 1] in range when k reaches size - 1 at
            // the end of the drag. The subtraction needs at least two points, which the
            // single-point branch above ensures.
            size_t i = std::min(pts.size() - 2, static_cast<size_t>(k));
            float f = std::min(1.0f, k - static_cast<float>(i));
            at = pts[i] + (pts[i + 1] - pts[i]) * f;
            down = true;
        } else {
            // For the last fifth of the loop the hand stays on the final tile, released, to show
            // that lifting the finger ends the word.
            at = pts.back();
        }
        // The fingertip is the top of the hand's rect; keep it on the point.
        obj.transform.anchoredPosition = {at.x + 10, at.y - 60};
        if (HandIcon* icon = h.get()) icon->pressed = down;
    });
    return clip;
}

struct Lesson {
    const char* text;
    int gesture;  // 0, 1: drag an answer (shortest first); 2: the hint button; 3: the shuffle button
};

Prefab TutorialTemplate(Lesson lesson) {
    // The lesson is captured by value, so the template does not depend on the loop variable it was
    // made from. The parent argument is ignored because the lesson brings its own canvas.
    return [lesson](GameObject*) {
        GameObject* root = MakeCanvas(nullptr, "HandTutorial", 300);
        auto* ctrl = root->AddComponent<HandTutorialController>();
        ctrl->mainTutorial = root;
        GameObject* bg = MakeFill(root, "Bg");
        auto* dim = bg->AddComponent<Image>();
        dim->color = {20, 16, 34, 90};
        // The dim and the caption card let touches through, so the player can carry out the
        // gesture while the lesson is showing.
        dim->raycastTarget = false;
        ctrl->bg = bg;
        GameObject* buttons = MakeRect(root, "ButtonsHolder", {600, 140}, {0, -860});
        MakeButton(buttons, "ButtonSkipTutorial", "تخطَّ", {300, 110}, {0, 0}, ButtonStyle::Round);
        ctrl->buttonsHolder = buttons;

        GameObject* cap = MakeRect(root, "TutorialCaption", {900, 170}, {0, -70});
        cap->AddComponent<GiveWayToPreview>();
        cap->AddComponent<LandscapeSpot>()->portrait = {0, -70};
        Image* card = AddCard(cap, {255, 250, 241, 240}, {250, 240, 222, 240}, 44);
        card->raycastTarget = false;
        Text* t = MakeLabel(cap, "Text", "", {840, 150}, {0, 0}, 48, palette::kInk)->GetComponent<Text>();
        Paragraph::Set(t, lesson.text);

        auto where = [gesture = lesson.gesture] {
            std::vector<Vec2> pts;
            if (gesture <= 1)
                pts = AnswerPath(gesture);
            else
                pts.push_back(CanvasPoint(gesture == 2 ? "ButtonHint" : "ButtonShuffle", {0, -600}));
            // Guarantees at least one point, which pts.front() below relies on. An answer that
            // gives no path turns into a double tap at the fallback spot.
            if (pts.empty()) pts.push_back({0, -600});
            return pts;
        };
        const std::vector<Vec2> pts = where();
        GameObject* handObj = MakeRect(root, "Hand", {140, 140}, pts.front());
        handObj->transform.pivot = {0.5f, 1};
        auto* hand = handObj->AddComponent<HandIcon>();
        // The length is fixed here from the path found at creation: 1.8 seconds for a drag, 1.4
        // for a tap. Later poses refresh the points but not the duration.
        float seconds = pts.size() > 1 ? 1.8f : 1.4f;
        ctrl->handAnim = HandClip(where, seconds, hand);
        auto* anim = handObj->AddComponent<Animator>();
        anim->useUnscaledTime = true;
        anim->AddState("Hand", ctrl->handAnim);
        return root;
    };
}

void BuildPreLevelInfo(GameObject* canvas, TutorialController* tutorials) {
    GameObject* panel = MakeRect(canvas, "PreLevelInfo", {820, 300}, {0, 120});
    panel->AddComponent<LandscapeSpot>()->portrait = {0, 120};
    auto* info = panel->AddComponent<PreLevelInfo>();
    Image* card = AddCard(panel, palette::kCard, palette::kCardEdge, 50);
    card->outlineWidth = 6;
    card->outlineColor = palette::kWhite;
    card->raycastTarget = false;
    GameObject* pic = MakeRect(panel, "Icon", {220, 220}, {270, 0});
    Handle<LandPicture> picture(pic->AddComponent<LandPicture>());
    info->showLandPicture = [picture](int land) {
        if (LandPicture* p = picture.get()) p->land = land;
    };
    Text* level =
        MakeLabel(panel, "LevelNumber", "", {480, 100}, {-100, 70}, 66, palette::kOrangeDeep)->GetComponent<Text>();
    level->font = kTitleFont;
    info->levelNumber = level;
    MakeLabel(panel, "WordsCaption", "الكلمات", {220, 60}, {0, -30}, 38, palette::kInkSoft);
    info->wordsNum =
        MakeLabel(panel, "WordsNum", "", {220, 70}, {0, -90}, 52, palette::kTealDeep)->GetComponent<Text>();
    MakeLabel(panel, "ExtraCaption", "الإضافية", {220, 60}, {-220, -30}, 38, palette::kInkSoft);
    info->extraWordsNum =
        MakeLabel(panel, "ExtraWordsNum", "", {220, 70}, {-220, -90}, 52, palette::kTealDeep)->GetComponent<Text>();
    Handle<PreLevelInfo> infoH(info);
    GameObject* help = MakeButton(panel, "ButtonHelp", "؟", {100, 100}, {-350, 90}, ButtonStyle::Round, [infoH] {
        if (PreLevelInfo* i = infoH.get()) i->Help();
    });
    Text* mark = help->FindChild("Label")->GetComponent<Text>();
    mark->font = kTitleFont;
    mark->fontSize = 72;
    mark->bestFit = false;
    mark->color = palette::kOrangeDeep;

    // The clip takes its length from the one PreLevelInfo already holds, then replaces it. The
    // keys stay in order only if that length is above 0.7 seconds. At 2 seconds, the banner fades
    // in by 0.3, holds until 1.6 and is gone at 2.
    AnimationClip clip("Preload", info->preload.Length());
    float len = clip.length;
    clip.AlphaKey(0, 0).AlphaKey(0.3f, 1).AlphaKey(len - 0.4f, 1).AlphaKey(len, 0);
    clip.ScaleKey(0, 0.7f).ScaleKey(0.3f, 1.0f, Ease::OutBack).ScaleKey(len - 0.4f, 1.0f).ScaleKey(len, 0.9f);
    info->preload = clip;
    auto* anim = panel->AddComponent<Animator>();
    anim->AddState("Preload", clip);
    anim->AddState("Gone", AnimationClip("Gone").AlphaKey(0, 0));
    // Moving on to Gone keeps the banner at zero alpha once Preload has finished.
    anim->AddExitTransition("Preload", "Gone");
    panel->SetActive(false);
    tutorials->preLevelInfo = panel;
}
}  // namespace

void GameScreenExtras::AttachTo(GameObject* canvas) {
    GameObject* obj = Engine::Get().CreateObject("TutorialController");
    auto* tutorials = obj->AddComponent<TutorialController>();
    static const Lesson lessons[] = {
        {"اسحب إصبعك على الحروف لتكوّن كلمة، ثم ارفعه.", 0},
        {"كل كلمة صحيحة تملأ صفاً في الشبكة. جرّب هذه!", 1},
        {"عالق؟ اضغط المصباح لتكشف حرفاً مقابل بعض العملات.", 2},
        {"اضغط زر الخلط لترى الحروف بترتيب جديد.", 3},
        {"اسحب إصبعك على الحروف لتكوّن كلمة.", 0},
    };
    // The position in this list is the lesson's index in tutorialsObjs, so reordering the table
    // changes which lesson an index gives.
    for (const Lesson& l : lessons) tutorials->tutorialsObjs.push_back(TutorialTemplate(l));
    BuildPreLevelInfo(canvas, tutorials);
}

}  // namespace qb
