/*
 * Assembles one story chapter as a scene: a controller object, a painted stage, a title ribbon,
 * timed narration cards, a progress bar and two buttons. Build clamps the chapter number, creates
 * the StoryController first, then hands it the chapter clip, the caption animators, the bar's fill
 * and the buttons as each is made. The stage keeps a handle to the same controller and reads its
 * clock, so picture and captions are laid out against one length, kChapterSeconds. The texts come
 * from a fixed table of eight chapters, which Title and Narration also open to other callers.
 */
#include "scenes/StoryScene.h"

#include <algorithm>
#include <array>

#include "game/BaseController.h"
#include "navigation/StoryController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progress/SceneStatus.h"
#include "scenes/SceneCatalog.h"
#include "scenes/StoryStage.h"
#include "ui/Paragraph.h"
#include "ui/kit/UiKit.h"

namespace qb {

namespace {
using namespace ui;

struct Chapter {
    std::string title;
    std::vector<std::string> lines;
};

// Built on the first call and kept until the program ends, so the references that Title and
// Narration return stay valid.
const std::array<Chapter, 8>& Chapters() {
    static const std::array<Chapter, 8> chapters{{
        {"الفصل الأول: البداية",
         {"في وادي النخيل عاش كاتبٌ صغير يحبّ الحروف ويجمعها في دفتره.",
          "وذات صباح هبّت ريحٌ عاتية فبعثرت حروف الوادي في كل مكان.",
          "فحمل ريشته وانطلق في رحلة طويلة ليعيد الكلمات إلى أهلها."}},
        {"الفصل الثاني: رمال الكثبان",
         {"وصل الكاتب إلى صحراء واسعة تتلألأ رمالها تحت الشمس.", "هناك وجد الحروف مدفونة بين الكثبان تنتظر من يوقظها.",
          "فكوّن منها كلماتٍ تروي العطشان وتدلّ التائه على الطريق."}},
        {"الفصل الثالث: شاطئ اللؤلؤ",
         {"بعد الصحراء لاح البحر صافياً وعلى شاطئه قوارب الصيادين.",
          "كانت الأمواج تحمل الحروف كأنها لآلئ صغيرة تلمع في الماء.",
          "فجمعها الكاتب واحداً واحداً وصنع منها عقداً من الكلمات."}},
        {"الفصل الرابع: غابة الأرز",
         {"دخل الكاتب غابةً كثيفة من أشجار الأرز العالية.", "كانت الطيور قد نسيت أغانيها لأن كلماتها ضاعت مع الريح.",
          "فأعاد إليها الكلمات فامتلأت الغابة بالغناء من جديد."}},
        {"الفصل الخامس: جبال الثلج",
         {"صعد الكاتب جبالاً بيضاء يكسوها الثلج والبرد شديد.", "وجد الحروف متجمّدة في الجليد فأدفأها بأنفاسه وصبره.",
          "وكلّما ذاب حرفٌ صار الطريق إلى القمة أقرب."}},
        {"الفصل السادس: مدينة القباب",
         {"في الأفق ظهرت مدينةٌ قبابها ملوّنة ومآذنها عالية.", "كان أهلها حائرين، فلافتات أسواقهم بلا كلمات.",
          "فكتب لهم الكاتب الأسماء من جديد فعادت الحياة إلى الأسواق."}},
        {"الفصل السابع: سماء النجوم",
         {"حلّ الليل وارتفع الكاتب مع الحروف نحو سماء النجوم.", "كل نجمةٍ كانت حرفاً مضيئاً ينتظر أن يُقرأ.",
          "فرسم بها كلماتٍ تضيء الطريق لكل من يحب القراءة."}},
        {"الفصل الثامن: العودة",
         {"اكتمل دفتر الكاتب وامتلأ بالكلمات من كل أرض.", "فعاد إلى وادي النخيل والحروف تتبعه كالفراشات.",
          "ومنذ ذلك اليوم لا تضيع كلمةٌ ما دام هناك من يبحث عنها."}},
    }};
    return chapters;
}

// Pulls an out-of-range chapter to the nearest end of the table: -1 becomes 0 and 9 becomes 7. The
// 7 has to follow the size of the array above.
int Clamp(int chapter) { return std::clamp(chapter, 0, 7); }

// A caption that fades in, stays and fades out inside its share of the chapter.
AnimationClip CaptionClip(float from, float to, float total) {
    AnimationClip clip("Caption", total);
    // The fade takes half a second, or a quarter of the caption's span when that is shorter, so
    // fade-in and fade-out cannot overlap. A span of 3.5 s gives 0.5 s, a span of 1 s gives 0.25
    // s.
    float in = std::min(0.5f, (to - from) / 4);
    // The zero key at `from` holds the caption invisible until its turn; without it the alpha
    // would climb slowly from time 0.
    clip.AlphaKey(0, 0).AlphaKey(from, 0).AlphaKey(from + in, 1).AlphaKey(to - in, 1).AlphaKey(to, 0);
    // The caption waits 20 units away from its resting place and slides in while it fades in,
    // reaching 0 at full opacity.
    clip.Key(AnimationClip::Property::PositionY, 0, -20)
        .Key(AnimationClip::Property::PositionY, from, -20)
        .Key(AnimationClip::Property::PositionY, from + in, 0, Ease::OutSine);
    return clip;
}
}  // namespace

const std::string& StoryScene::Title(int chapter) { return Chapters()[static_cast<size_t>(Clamp(chapter))].title; }

const std::vector<std::string>& StoryScene::Narration(int chapter) {
    return Chapters()[static_cast<size_t>(Clamp(chapter))].lines;
}

// Maps a chapter to the land whose colours and decorations it uses. The lands match the chapter
// numbers except for the last chapter, which goes back to land 0, where the story began.
int StoryScene::Land(int chapter) {
    chapter = Clamp(chapter);
    if (chapter == 7) return 0;
    return chapter;
}

void StoryScene::Build(Scene& scene, int chapter) {
    SceneCatalog::AddCommon(scene);
    // Arriving here ends any hand-off between the game screen and the map.
    scene.CreateObject("SceneStatus")->AddComponent<SceneStatus>();
    // Clamped once here, so the scene name, the clip, the stage and the narration below agree on
    // the same chapter.
    chapter = Clamp(chapter);
    GameObject* ctrl = scene.CreateObject("StoryController");
    auto* base = ctrl->AddComponent<BaseController>();
    base->sceneName = "Story" + std::to_string(chapter + 1);
    base->music = Music::Type::None;
    auto* story = ctrl->AddComponent<StoryController>();
    // StoryStage divides the controller's time by the length of this clip, so the length must stay
    // equal to the span the captions are spread over.
    story->storyAnim = AnimationClip("Chapter" + std::to_string(chapter + 1), kChapterSeconds);

    GameObject* canvas = MakeCanvas(nullptr, "Canvas");
    // Created before the ribbon, cards and buttons, so that these later siblings are drawn over
    // the painting.
    GameObject* stageObj = MakeFill(canvas, "Stage");
    auto* stage = stageObj->AddComponent<StoryStage>();
    stage->chapter = chapter;
    stage->land = Land(chapter);
    stage->story = story;

    // Title ribbon.
    GameObject* ribbon = MakeRect(canvas, "ChapterTitle", {820, 130}, {0, 700});
    Image* rib = AddCard(ribbon, palette::kOrange, palette::kOrangeDeep, 65);
    rib->outlineWidth = 6;
    rib->outlineColor = palette::kWhite;
    rib->raycastTarget = false;
    Text* title = AddLabel(MakeFill(ribbon, "Title", 20), Title(chapter), 60, palette::kWhite, TextAnchor::MiddleCenter,
                           kTitleFont);
    title->outlineColor = {120, 50, 10, 90};

    // Narration: one card per line, each in its third of the chapter.
    const auto& lines = Narration(chapter);
    // With three lines and 10.5 s each caption gets 3.5 s.
    float share = kChapterSeconds / static_cast<float>(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        GameObject* cap = MakeRect(canvas, "Narration_" + std::to_string(i + 1), {940, 260}, {0, 0});
        cap->transform.anchorMin = cap->transform.anchorMax = {0.5f, 0.5f};
        // The offset of -700 sits on the card and not on its parent, because the caption clip
        // writes the parent's vertical position (-20 to 0) and would overwrite it.
        GameObject* card = MakeRect(cap, "Card", {940, 260}, {0, -700});
        Image* face = AddCard(card, {255, 250, 241, 235}, {250, 240, 222, 235}, 48);
        face->raycastTarget = false;
        Text* t = MakeLabel(card, "Text", "", {860, 220}, {0, 0}, 54, palette::kInk)->GetComponent<Text>();
        t->lineSpacing = 1.2f;
        Paragraph::Set(t, lines[i]);
        auto* group = cap->AddComponent<CanvasGroup>();
        // Hidden from the start, so the text cannot flash up before the animator has applied its
        // first key.
        group->alpha = 0;
        auto* anim = cap->AddComponent<Animator>();
        // Captions run 0 to 3.5, 3.5 to 7, and 7 to 70.5: the last one gets 60 extra seconds, so
        // it is still readable after the chapter has run out while the play button is on offer.
        float from = share * static_cast<float>(i), to = i + 1 == lines.size() ? kChapterSeconds + 60 : share * (i + 1);
        // The clip is a second longer than the caption's end, which leaves the final zero alpha
        // inside it.
        anim->AddState("Caption", CaptionClip(from, to, to + 1));
        story->narration.emplace_back(anim);
    }

    // Progress along the chapter.
    GameObject* bar = MakeRect(canvas, "TimeLine", {820, 34}, {0, -880});
    auto* track = bar->AddComponent<Image>();
    track->shape = Image::Shape::RoundedRect;
    // Half of the track's height of 34, which makes its ends fully round.
    track->cornerRadius = 17;
    track->color = {255, 255, 255, 120};
    track->raycastTarget = false;
    GameObject* fillObj = MakeFill(bar, "TimeLineFill", 5);
    auto* fill = fillObj->AddComponent<Image>();
    fill->shape = Image::Shape::RoundedRect;
    fill->cornerRadius = 12;
    fill->color = palette::kOrange;
    fill->gradientBottom = palette::kOrangeDeep;
    fill->type = Image::Type::Filled;
    fill->fillMethod = 0;
    // Starts empty; the controller receives this image below and owns its progress from then on.
    fill->fillAmount = 0;
    fill->fillFromEnd = true;
    fill->raycastTarget = false;
    story->timeLineImg = fill;

    // The listeners hold a handle and not a raw pointer, so a tap that arrives after the
    // controller is gone does nothing.
    Handle<StoryController> h(story);
    GameObject* back = MakeIconButton(canvas, "ButtonBack", Icon::Kind::Back, 136, {430, 840}, ButtonStyle::Round, [h] {
        if (auto* s = h.get()) s->BackButton();
    });
    story->backBtn = back;
    // In the open sky, clear of the scribe and the narration.
    GameObject* play =
        MakeButton(canvas, "ButtonStoryPlay", "إلى الخريطة", {560, 170}, {0, 380}, ButtonStyle::Primary, [h] {
            if (auto* s = h.get()) s->PlayButton();
        });
    // The pulse is attached while the button is still active; it is hidden only at the end of
    // Build.
    play->AddComponent<Animator>()->AddState("Pulse", AnimationClip::Pulse(1.2f, 1.05f));
    story->playBtn = play;
    // Both buttons wait for their moment from the very first frame.
    back->SetActive(false);
    // The controller already holds both objects at this point, which is how they can be found and
    // shown again later.
    play->SetActive(false);
}

}  // namespace qb
