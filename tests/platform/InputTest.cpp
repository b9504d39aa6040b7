/*
 * Feeds pointer events and scripted taps into a running engine and checks which handlers, buttons
 * and colliders answer. UI tests hang boxes under one shared canvas, send input in pixels, run a
 * frame and then read click counts or an event log. Collider tests skip the canvas and query the
 * scene directly, in world units. Because boxes are sized in canvas units and the pointer moves in
 * pixels, each expected hit depends on halving the box sizes first.
 */
#include "EngineFixture.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace qb {
namespace {

using test::EngineTest;

// Writes one word per callback into a single log, so a test can compare the order across the five
// interfaces as well as the counts.
struct Recorder : Component,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    std::vector<std::string> log;
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

// A 540x960 screen: one reference unit is half a pixel; the canvas centre is pixel (270, 480).
class InputTest : public EngineTest {
protected:
    GameObject* canvas = nullptr;
    // The base SetUp has to run first, since Make() relies on what it prepares.
    void SetUp() override {
        EngineTest::SetUp();
        canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // Takes the position before the size, while MakeRect takes the size first. Boxes are siblings,
    // so one made later lies on top of an earlier one.
    GameObject* Box(const std::string& name, Vec2 pos, Vec2 size) {
        GameObject* g = canvas->CreateChild(name);
        g->transform.MakeRect(size, pos);
        g->AddComponent<Image>();
        return g;
    }
};

TEST_F(InputTest, ClickGoesToTheTopmostButtonAndNeedsPressAndReleaseOnIt) {
    GameObject* under = Box("under", {0, 0}, {400, 400});
    // In pixels this covers x 220 to 320 and y 430 to 530, wholly inside "under", which spans x
    // 170 to 370. The release at (500, 900) is outside both.
    GameObject* over = Box("over", {0, 0}, {200, 200});
    int underClicks = 0, overClicks = 0;
    under->AddComponent<Button>()->AddListener([&] { ++underClicks; });
    over->AddComponent<Button>()->AddListener([&] { ++overClicks; });
    Frames(1);
    engine->input().PointerDown({270, 480});
    engine->input().PointerUp({270, 480});
    Frames(1);
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);
    // Pressed on the button, released elsewhere: no click.
    engine->input().PointerDown({270, 480});
    engine->input().PointerMove({500, 900});
    engine->input().PointerUp({500, 900});
    Frames(1);
    EXPECT_EQ(overClicks, 1);
    EXPECT_TRUE(engine->events().IsPointerOverUIElement({270, 480}));
    EXPECT_FALSE(engine->events().IsPointerOverUIElement({10, 10}));
    // Takes effect at once: the raycast below finds the lower box without a frame in between.
    over->SetActive(false);
    EXPECT_EQ(engine->events().Raycast({270, 480}).object, under);
}

TEST_F(InputTest, EnterLeaveAndDragEvents) {
    GameObject* box = Box("box", {0, 0}, {200, 200});
    auto* rec = box->AddComponent<Recorder>();
    Frames(1);
    engine->input().PointerMove({270, 480});
    Frames(1);
    engine->input().PointerDown({270, 480});
    engine->input().PointerMove({272, 481});  // under the drag threshold
    Frames(1);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter"}));
    // The box ends at x = 320, so this move stays inside and gives "begin" and then "drag". The
    // next one gives "exit" before its own "drag". Both moves come before a single frame, yet each
    // is reported.
    engine->input().PointerMove({300, 480});
    engine->input().PointerMove({400, 480});  // leaves the box while dragging
    engine->input().PointerUp({400, 480});
    Frames(1);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter", "begin", "drag", "exit", "drag", "end"}));
}

TEST_F(InputTest, CollidersAnswerPointAndRayQueries) {
    GameObject* c = Make("circle");
    c->transform.localPosition = {300, 0, 0};
    c->AddComponent<CircleCollider2D>()->radius = 50;
    GameObject* b = Make("box");
    b->transform.localPosition = {-300, 0, 0};
    b->transform.localScale = {2, 1, 1};
    b->AddComponent<BoxCollider2D>()->size = {100, 100};
    // The circle's near edge is at 300 - 50 = 250. No frame has run, so the queries see colliders
    // as soon as they are added.
    auto hit = Physics2D::Raycast(engine->scenes(), {0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), c);
    EXPECT_NEAR(hit.distance, 250, 1e-3);
    hit = Physics2D::Raycast(engine->scenes(), {0, 0}, {-1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 200, 1e-3) << "the box is scaled to 200 wide";
    EXPECT_FALSE(Physics2D::Raycast(engine->scenes(), {0, 0}, {0, 1}));
    // The last argument limits the ray: 100 falls short of the circle at 250.
    EXPECT_FALSE(Physics2D::Raycast(engine->scenes(), {0, 0}, {1, 0}, 100));
    // Inside only because of the scale: the box reaches from -400 to -200, but unscaled it would
    // end at -350.
    EXPECT_EQ(Physics2D::OverlapPoint(engine->scenes(), {-390, 40})->gameObject(), b);
    EXPECT_EQ(Physics2D::OverlapPoint(engine->scenes(), {0, 0}), nullptr);
}

TEST_F(InputTest, ScriptTapsByNameAndByCoordinates) {
    int clicks = 0;
    Box("Play", {0, -600}, {300, 150})->AddComponent<Button>()->AddListener([&] { ++clicks; });
    // Coordinates in a script are reference units from the top left, y down. The button's centre
    // is pixel (270, 480 + 300), which is (540, 1560) after doubling.
    auto script = ScriptPlayer::FromText("tap Play\nwait 2\ntap 540,1560  # the same button\nexpect Play\n");
    while (script.Step(*engine)) engine->Frame();
    EXPECT_FALSE(script.failed()) << script.error();
    EXPECT_EQ(clicks, 2);
    // A missing target or a mistyped number fails its line instead of stopping the game.
    for (const char* line : {"tap Missing\n", "tap 12,\n", "wait abc\n", "wait 1.5xs\n"}) {
        auto bad = ScriptPlayer::FromText(line);
        while (bad.Step(*engine)) engine->Frame();
        EXPECT_TRUE(bad.failed()) << line;
        EXPECT_NE(bad.error().find("line 1"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace qb
