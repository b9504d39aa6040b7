/*
 * Checks the engine core without a display: component hooks, deferred destruction, transforms,
 * component lookup, coroutines, the clocks and scene loading. The tests build a few objects, step
 * frames and compare what ran, or where things ended up, with what is expected. What happens at
 * once and what waits for a coming frame is the main thing pinned down. The log of hooks is shared
 * by the whole file, so a test that reads it has to start with it empty.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qb {
namespace {

using test::EngineTest;

std::vector<std::string> g_log;

// Logs each hook it gets with its tag in front, so one list shows both the order and the component
// concerned.
struct Recorder : Component {
    std::string tag = "r";
    void Awake() override { g_log.push_back(tag + ":Awake"); }
    void OnEnable() override { g_log.push_back(tag + ":OnEnable"); }
    void Start() override { g_log.push_back(tag + ":Start"); }
    void Update() override { g_log.push_back(tag + ":Update"); }
    void OnDisable() override { g_log.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ":OnDestroy"); }
};

class CoreTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
    }
};

TEST_F(CoreTest, LifecycleHooksRunInOrder) {
    // The object is live at once, so Awake and OnEnable run inside AddComponent; Start waits for
    // the first frame and comes just before the first Update.
    auto* r = Make("a")->AddComponent<Recorder>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    Frames(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:Update"}));
    g_log.clear();
    r->gameObject()->SetActive(false);
    Frames(1);
    // Switching back on gives OnEnable but no second Start. Destroy leaves the object alive for
    // one more Update and removes it at the end of that frame.
    r->gameObject()->SetActive(true);
    engine->Destroy(r->gameObject());
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:OnDisable", "r:OnEnable", "r:Update", "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(CoreTest, TemplateFieldsAreSetBeforeAwake) {
    // Instantiate holds Awake back until the builder returns, which is why a tag set after
    // AddComponent is already in the Awake entry.
    engine->Instantiate([&](GameObject*) {
        GameObject* g = engine->CreateObject("t");
        auto* r = g->AddComponent<Recorder>();
        r->tag = "configured";
        EXPECT_TRUE(g_log.empty());
        return g;
    });
    EXPECT_EQ(g_log.front(), "configured:Awake");
}

TEST_F(CoreTest, InactiveObjectAwakesWhenFirstActivated) {
    GameObject* g = Make("g");
    g->SetActive(false);
    g->AddComponent<Recorder>();
    Frames(1);
    EXPECT_TRUE(g_log.empty());
    g->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(CoreTest, HandlesReadNullAfterDeferredDestruction) {
    GameObject* parent = Make("p");
    GameObject* child = parent->CreateChild("c");
    auto* comp = child->AddComponent<Recorder>();
    Handle<GameObject> hp(parent), hc(child);
    Handle<Recorder> hr(comp);
    // Destroying the parent takes the child and its component along, so all three handles must
    // turn null.
    engine->Destroy(parent);
    EXPECT_TRUE(hp && hc && hr) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_TRUE(hr == nullptr);
    EXPECT_EQ(engine->Find("c"), nullptr);
}

TEST_F(CoreTest, TransformsComposeAndRectsFollowAnchors) {
    GameObject* root = Make("root");
    root->transform.MakeRect({1000, 2000});
    GameObject* child = root->CreateChild("child");
    child->transform.isRect = true;
    child->transform.anchorMin = child->transform.anchorMax = {1, 1};  // top-right corner
    child->transform.sizeDelta = {100, 50};
    child->transform.anchoredPosition = {-50, -25};
    // The root's top-right corner lies (500, 1000) from its centre; the offset (-50, -25) brings
    // that to (450, 975).
    Vec3 p = child->transform.position();
    EXPECT_NEAR(p.x, 450, 1e-3);
    EXPECT_NEAR(p.y, 975, 1e-3);
    root->transform.localScale = {2, 2, 1};
    EXPECT_NEAR(child->transform.position().x, 900, 1e-3);
    // A world position is solved back into the offset from the anchor: that lies at 500 in the
    // root's units, so x = 0 needs -500 even with the root scaled by 2.
    child->transform.SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform.position().x, 0, 1e-3);
    EXPECT_NEAR(child->transform.anchoredPosition.x, -500, 1e-3);
}

TEST_F(CoreTest, WorldPositionsFollowEveryChangeAboveThem) {
    GameObject* root = Make("root");
    root->transform.MakeRect({1000, 2000});
    GameObject* mid = root->CreateChild("mid");
    mid->transform.Stretch(100);  // 800 x 1800
    GameObject* leaf = mid->CreateChild("leaf");
    leaf->transform.isRect = true;
    leaf->transform.anchorMin = leaf->transform.anchorMax = {1, 1};  // mid's top-right corner
    leaf->transform.sizeDelta = {0, 0};
    auto expectAt = [&](float x, float y, const char* after) {
        const Vec3 p = leaf->transform.position();
        EXPECT_NEAR(p.x, x, 1e-3) << after;
        EXPECT_NEAR(p.y, y, 1e-3) << after;
    };
    expectAt(400, 900, "start");
    // Fields set straight, two levels up, one after the other: each is seen at once.
    root->transform.anchoredPosition = {10, 20};
    expectAt(410, 920, "root moved");
    // mid keeps 100 off each side, so 1200 leaves 1000: its right edge is at 500, plus the root's
    // own 10.
    root->transform.sizeDelta = {1200, 2000};
    EXPECT_NEAR(mid->transform.size().x, 1000, 1e-3);
    expectAt(510, 920, "root widened");
    // On a stretched rect sizeDelta is added to the parent's size: 1200 - 400 is 800 wide, 2000 -
    // 200 is 1800 high.
    mid->transform.sizeDelta = {-400, -200};
    expectAt(410, 920, "mid inset");
    // The scale applies inside the root and does not double its own offset: 10 + 2 * 400 and 20 +
    // 2 * 900.
    root->transform.localScale = {2, 2, 1};
    expectAt(810, 1820, "root scaled");
    // Anchors and offset are kept, not the world position, so the leaf jumps to the root's corner:
    // 10 + 2 * 600 and 20 + 2 * 1000.
    leaf->SetParent(root);
    expectAt(1210, 2020, "leaf moved under root");
    {
        Transform::ReadOnlyScope still;
        expectAt(1210, 2020, "in a read-only pass");
    }
    root->transform.anchoredPosition = {0, 0};
    {
        // A position remembered from the first pass would still read (1210, 2020) here.
        Transform::ReadOnlyScope still;
        expectAt(1200, 2000, "a change between two read-only passes");
    }
}

TEST_F(CoreTest, ComponentLookupsByKindFindSubclassesOnly) {
    GameObject* a = Make("a");
    auto* text = a->AddComponent<Text>();
    auto* group = a->AddComponent<CanvasGroup>();
    GameObject* b = Make("b");
    auto* image = b->AddComponent<Image>();
    auto* mask = b->AddComponent<RectMask>();
    // Asking for a base class finds the derived component, while asking for a sibling class finds
    // nothing.
    EXPECT_EQ(a->GetComponent<Graphic>(), text);
    EXPECT_EQ(a->GetComponent<Text>(), text);
    EXPECT_EQ(a->GetComponent<Image>(), nullptr) << "one graphic is not another";
    EXPECT_EQ(a->GetComponent<CanvasGroup>(), group);
    EXPECT_EQ(a->GetComponent<RectMask>(), nullptr);
    EXPECT_EQ(b->GetComponent<Graphic>(), image);
    EXPECT_EQ(b->GetComponent<RectMask>(), mask);
    EXPECT_EQ(b->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_EQ(GameObject::As<const Graphic>(mask), nullptr);
}

// Nested coroutines that go through four kinds of wait: a frame, a time, another routine and a
// condition. The output list has to be set before Main is started, as its first entry is written
// inside StartRoutine.
struct Routines : Component {
    std::vector<std::string>* out = nullptr;
    Routine Child() {
        out->push_back("child-start");
        co_await NextFrame();
        out->push_back("child-end");
    }
    Routine Main() {
        out->push_back("start");
        co_await WaitForSeconds(0.1);
        out->push_back("after-0.1s");
        co_await Child();
        out->push_back("after-child");
        co_await WaitUntil([this] { return flag; });
        out->push_back("flag");
    }
    bool flag = false;
};

TEST_F(CoreTest, RoutinesWaitResumeAndNest) {
    std::vector<std::string> out;
    auto* r = Make("r")->AddComponent<Routines>();
    r->out = &out;
    r->StartRoutine(r->Main());
    EXPECT_EQ(out, (std::vector<std::string>{"start"})) << "runs synchronously up to its first wait";
    Frames(5);  // 5/60 s < 0.1 s
    EXPECT_EQ(out.size(), 1u);
    // The sixth frame completes 0.1 s, and the child starts in that same frame, since awaiting a
    // routine costs no frame by itself. When the child ends a frame later, Main likewise goes on
    // at once.
    Frames(1);
    EXPECT_EQ(out, (std::vector<std::string>{"start", "after-0.1s", "child-start"}));
    Frames(1);
    EXPECT_EQ(out.back(), "after-child");
    Frames(3);
    EXPECT_EQ(out.back(), "after-child");
    r->flag = true;
    Frames(1);
    EXPECT_EQ(out.back(), "flag");
    // A finished routine must leave the engine's list.
    EXPECT_EQ(engine->routines().Count(), 0u);
}

TEST_F(CoreTest, RoutinesStopWithTheirOwner) {
    std::vector<std::string> out;
    auto* r = Make("r")->AddComponent<Routines>();
    r->out = &out;
    r->StartRoutine(r->Main());
    // Switching off ends the routine for good, and switching on does not resume it. The ten frames
    // are 0.167 s, enough for the 0.1 s wait to have run out.
    r->gameObject()->SetActive(false);
    r->gameObject()->SetActive(true);
    Frames(10);
    EXPECT_EQ(out, (std::vector<std::string>{"start"}));

    auto* r2 = Make("r2")->AddComponent<Routines>();
    r2->out = &out;
    r2->StartRoutine(r2->Main());
    engine->Destroy(r2->gameObject());
    Frames(10);
    // The second routine added its own "start" and nothing after it.
    EXPECT_EQ(out.size(), 2u);
}

TEST_F(CoreTest, TimeScaleSlowsScaledWaitsOnly) {
    engine->time().timeScale = 0.5f;
    // Both clocks have already moved during set-up, so only the differences are compared.
    double before = engine->time().time, beforeUnscaled = engine->time().unscaledTime;
    Frames(60);
    EXPECT_NEAR(engine->time().time - before, 0.5, 1e-4);
    EXPECT_NEAR(engine->time().unscaledTime - beforeUnscaled, 1.0, 1e-4);
}

struct FixedCounter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};

TEST_F(CoreTest, FixedStepRunsPerPhysicsStep) {
    auto* f = Make("f")->AddComponent<FixedCounter>();
    engine->time().fixedDeltaTime = 1.0f / 30.0f;
    Frames(60);
    // One second at 1/30 s a step is 30 steps; rounding may push the last one to either side of
    // the final frame.
    EXPECT_NEAR(f->fixed, 30, 1);
}

// Uses the plain engine set-up, which does not empty the shared log; a test here that reads it
// clears it first.
class SceneTest : public EngineTest {};

TEST_F(SceneTest, LoadingReplacesSceneButKeepsPersistentObjects) {
    int loadedCalls = 0;
    engine->scenes().Register(1, "One", [](Scene& s) { s.CreateObject("in-one"); });
    engine->scenes().Register(2, "Two", [](Scene& s) { s.CreateObject("in-two"); });
    // Added after the fixture has loaded its own scene, so the count covers One, Two and the
    // reload of Two.
    engine->scenes().AddSceneLoaded([&](Scene&) { ++loadedCalls; });
    engine->scenes().LoadScene(1);
    Frames(1);
    GameObject* keep = Make("keeper");
    engine->scenes().DontDestroyOnLoad(keep);
    // A handle can still be asked after the switch, when a raw pointer to the object would dangle.
    Handle<GameObject> one = engine->Find("in-one");
    engine->scenes().LoadScene("Two");
    Frames(1);
    EXPECT_FALSE(one);
    EXPECT_NE(engine->Find("in-two"), nullptr);
    EXPECT_EQ(engine->Find("keeper"), keep);
    EXPECT_EQ(engine->scenes().activeScene()->buildIndex(), 2);
    engine->scenes().ReloadScene();
    Frames(1);
    EXPECT_EQ(loadedCalls, 3);
}

TEST_F(SceneTest, BackgroundLoadWaitsForActivation) {
    g_log.clear();
    engine->scenes().Register(2, "Game", [](Scene& s) { s.CreateObject("game")->AddComponent<Recorder>()->tag = "g"; });
    auto op = engine->scenes().LoadSceneAsync(2);
    // Holds the finished load back: progress stays at 0.9 and nothing of the new scene can be
    // found. Once the flag is true again, one frame completes the switch.
    op->allowSceneActivation = false;
    Frames(5);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine->Find("game"), nullptr);
    EXPECT_TRUE(g_log.empty()) << "nothing in the held scene wakes up";
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(engine->Find("game"), nullptr);
    EXPECT_EQ(g_log.front(), "g:Awake");
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

// Loads scene 2, holds it for two frames, then lets it through and waits for the very switch that
// removes its own scene. Scene 2 has to be registered before this starts.
struct Launcher : Component {
    std::shared_ptr<AsyncOperation> op;
    bool* reachedEnd = nullptr;
    Routine Launch() {
        op = Engine::Get().scenes().LoadSceneAsync(2);
        op->allowSceneActivation = false;
        co_await NextFrame();
        co_await NextFrame();
        op->allowSceneActivation = true;
        // The condition gets its own share of the operation, so checking it does not go through
        // this component, which the switch destroys.
        auto watched = op;
        co_await WaitUntil([watched] { return watched->isDone; });
        *reachedEnd = true;  // never: the switch destroys this component first
    }
};

TEST_F(SceneTest, ARoutineWaitingForTheSwitchThatDestroysItsOwnerEndsQuietly) {
    engine->scenes().Register(1, "Map", [](Scene& s) { s.CreateObject("launcher")->AddComponent<Launcher>(); });
    engine->scenes().Register(2, "Game", [](Scene& s) { s.CreateObject("game"); });
    engine->scenes().LoadScene(1);
    Frames(1);
    bool reached = false;
    auto* l = engine->FindObjectOfType<Launcher>();
    ASSERT_NE(l, nullptr);
    l->reachedEnd = &reached;
    l->StartRoutine(l->Launch());
    Frames(10);
    EXPECT_NE(engine->Find("game"), nullptr);
    EXPECT_FALSE(reached);
    // The waiting routine has to be dropped together with its owner, not left in the list.
    EXPECT_EQ(engine->routines().Count(), 0u);
}

}  // namespace
}  // namespace qb
