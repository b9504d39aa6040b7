/*
 * Checks how an Animator moves through its states and what it does to its object, with the engine
 * stepping 1/60 s a frame so that frame counts stand for known times. The first two tests use
 * curves and clips on their own; the rest attach an Animator, drive it with triggers, Play and
 * stepped frames, and read back the state, its time and the transform. Several share one small
 * state graph whose entries are collected in a list, where a missing or doubled entry shows up.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Canvas.h"

namespace qb {
namespace {

using test::EngineTest;

class AnimatorTest : public EngineTest {
protected:
    // Two timed states a -> b on "go"; b runs into c at its end.
    Animator* MakeChain(GameObject* g) {
        auto* a = g->AddComponent<Animator>();
        AnimationClip ca("a", 0.5f, true);
        AnimationClip cb("b", 0.5f);
        // Scale runs from 1 to 2 over B's half second, so localScale tells how far B has played:
        // 1.5 is half way.
        cb.ScaleKey(0, 1).ScaleKey(0.5f, 2);
        // The state added first is the default one, so A has to come before the others.
        a->AddState("A", ca);
        a->AddState("B", cb);
        a->AddState("C", AnimationClip("c", 1));
        a->AddTransition("A", "B", "go");
        a->AddExitTransition("B", "C");
        // Set before any frame runs, so that entering the default state is logged too.
        a->onStateEnter = [this](const std::string& s) { entered.push_back(s); };
        return a;
    }
    std::vector<std::string> entered;
};

TEST_F(AnimatorTest, CurveEasesTowardsEachKeyAndHoldsOutside) {
    // The ease belongs to the key being approached: InQuad on the last key shapes the stretch from
    // 1 to 2, while 0 to 1 stays linear.
    AnimationCurve c{{0, 0}, {1, 10}, {2, 0, Ease::InQuad}};
    EXPECT_FLOAT_EQ(c.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 5);
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 10 - 10 * 0.25f);  // InQuad at half way: a quarter of the drop
    EXPECT_FLOAT_EQ(c.Evaluate(3), 0);
    c.AddKey(1, 4);  // same time replaces
    EXPECT_EQ(c.keys().size(), 3u);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 4);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST_F(AnimatorTest, ClipPosesRectAndPlainTransformsAndAddsFadeGroup) {
    AnimationClip clip("move");
    clip.PositionKey(0, 0, 0)
        .PositionKey(1, 100, -50)
        .AlphaKey(0, 1)
        .AlphaKey(1, 0)
        .RotationKey(0, 0)
        .RotationKey(1, 90);
    EXPECT_FLOAT_EQ(clip.Length(), 1);
    GameObject* ui = Make("ui");
    ui->transform.MakeRect({100, 100});
    GameObject* plain = Make("plain");
    // On a rect the position keys go to anchoredPosition and leave localPosition at 0; on a plain
    // transform they go to localPosition.
    clip.Sample(*ui, 0.5f);
    clip.Sample(*plain, 0.5f);
    EXPECT_FLOAT_EQ(ui->transform.anchoredPosition.x, 50);
    EXPECT_FLOAT_EQ(ui->transform.localPosition.x, 0);
    EXPECT_FLOAT_EQ(plain->transform.localPosition.y, -25);
    EXPECT_FLOAT_EQ(plain->transform.localRotation, 45);
    ASSERT_NE(ui->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_FLOAT_EQ(ui->GetComponent<CanvasGroup>()->alpha, 0.5f);

    clip.loop = true;
    // A loop wraps, so 2.25 s in a 1 s clip is 0.25 s into the third round; without it the time
    // stops at the clip's end.
    EXPECT_FLOAT_EQ(clip.LocalTime(2.25f), 0.25f);
    clip.loop = false;
    EXPECT_FLOAT_EQ(clip.LocalTime(2.25f), 1);
}

TEST_F(AnimatorTest, TriggerMovesOnAndIsConsumed) {
    GameObject* g = Make("g");
    Animator* a = MakeChain(g);
    EXPECT_EQ(a->GetCurrentStateName(), "A");  // default state before the first step
    Frames(1);
    EXPECT_EQ(entered, (std::vector<std::string>{"A"}));
    Frames(40);  // A loops; no trigger, no way out
    EXPECT_TRUE(a->IsInState("A"));
    // normalizedTime keeps counting over the rounds: 41 frames are 0.683 s, about 1.37 lengths of
    // the 0.5 s clip.
    EXPECT_GT(a->normalizedTime(), 1.2f);

    a->SetTrigger("go");
    a->SetTrigger("unused");
    Frames(1);
    EXPECT_TRUE(a->IsInState("B"));
    EXPECT_FALSE(a->GetTrigger("go"));
    EXPECT_TRUE(a->GetTrigger("unused"));  // no transition wanted it: it stays set
    a->ResetTrigger("unused");
    EXPECT_FALSE(a->GetTrigger("unused"));
}

TEST_F(AnimatorTest, ExitTimeTransitionFiresAtClipEndAndPosesAlongTheWay) {
    GameObject* g = Make("g");
    Animator* a = MakeChain(g);
    a->Play("B");
    EXPECT_FLOAT_EQ(g->transform.localScale.x, 1);  // posed at once
    Frames(15);
    EXPECT_TRUE(a->IsInState("B"));
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 0.02f);
    EXPECT_NEAR(g->transform.localScale.x, 1.5f, 0.03f);
    // 29 frames come to 0.483 s, just short of B's end; the two after them make 0.517 s and cross
    // it.
    Frames(14);
    EXPECT_TRUE(a->IsInState("B"));
    Frames(2);
    EXPECT_TRUE(a->IsInState("C"));
    EXPECT_FLOAT_EQ(g->transform.localScale.x, 2);  // C poses nothing: B's end pose stays
    // Play came before the first step, so the default state A was not entered.
    EXPECT_EQ(entered, (std::vector<std::string>{"B", "C"}));
    EXPECT_LT(a->stateTime(), 2.0f / 60);  // the overshoot carried over, no more
}

TEST_F(AnimatorTest, TriggerWithExitTimeWaitsForIt) {
    GameObject* g = Make("g");
    auto* a = g->AddComponent<Animator>();
    a->AddState("Idle", AnimationClip("idle", 1, true));
    a->AddState("Jump", AnimationClip("jump", 1));
    // Both conditions must hold: the trigger is set and Idle has played half of its 1 s clip. 20
    // frames reach 0.33, 32 reach 0.53.
    a->AddTransition("Idle", "Jump", "jump", true, 0.5f);
    a->SetTrigger("jump");
    Frames(20);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_TRUE(a->GetTrigger("jump"));
    Frames(12);
    EXPECT_TRUE(a->IsInState("Jump"));
    EXPECT_FALSE(a->GetTrigger("jump"));
}

TEST_F(AnimatorTest, DialogOpensIdlesClosesAndReopens) {
    GameObject* g = Make("dialog");
    g->transform.MakeRect({600, 400});
    auto* a = g->AddComponent<Animator>();
    a->SetupDialog();
    a->onStateEnter = [this](const std::string& s) { entered.push_back(s); };
    EXPECT_FLOAT_EQ(a->GetClipLength("Open"), 0.35f);
    EXPECT_FLOAT_EQ(a->GetClipLength("Close"), 0.25f);
    EXPECT_FLOAT_EQ(a->GetClipLength("Nope"), 0);

    Frames(1);
    EXPECT_TRUE(a->IsInState("Idle"));
    a->SetTrigger("show");
    a->Step(0);  // posed at once, before any frame is drawn
    EXPECT_TRUE(a->IsInState("Open"));
    EXPECT_FLOAT_EQ(g->transform.localScale.x, 0.6f);
    EXPECT_FLOAT_EQ(g->GetComponent<CanvasGroup>()->alpha, 0);
    Frames(1);
    EXPECT_LT(g->transform.localScale.x, 1);
    // Open lasts 0.35 s, or 21 frames, so after 26 it has handed over to Idle by itself.
    Frames(25);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_FLOAT_EQ(g->transform.localScale.x, 1);
    EXPECT_FLOAT_EQ(g->GetComponent<CanvasGroup>()->alpha, 1);

    a->SetTrigger("hide");
    Frames(1);
    EXPECT_TRUE(a->IsInState("Close"));
    Frames(20);
    EXPECT_TRUE(a->IsInState("Close"));  // holds the hidden pose
    EXPECT_FLOAT_EQ(g->GetComponent<CanvasGroup>()->alpha, 0);

    a->SetTrigger("show");
    Frames(1);
    EXPECT_TRUE(a->IsInState("Open"));
    EXPECT_FALSE(a->GetTrigger("show"));
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Open", "Idle", "Close", "Open"}));
}

TEST_F(AnimatorTest, ClipEventsFireOncePerPassIncludingLoops) {
    GameObject* g = Make("g");
    auto* a = g->AddComponent<Animator>();
    int starts = 0, halves = 0, ends = 0, beats = 0;
    AnimationClip once("once", 0.5f);
    once.AddEvent(0, [&] { ++starts; }).AddEvent(0.25f, [&] { ++halves; }).AddEvent(0.5f, [&] { ++ends; });
    AnimationClip beat("beat", 0.2f, true);
    beat.AddEvent(0.1f, [&] { ++beats; });
    a->AddState("Once", once);
    a->AddState("Beat", beat);
    a->AddExitTransition("Once", "Beat");
    Frames(1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(halves, 0);
    Frames(15);
    EXPECT_EQ(halves, 1);
    Frames(15);  // 0.52 s: the end event, then into the loop
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(a->IsInState("Beat"));
    // The loop is about 0.017 s in and runs to about 1.017 s: the beats at 0.1, 0.3, 0.5, 0.7 and
    // 0.9 fall inside, the next at 1.1 does not.
    Frames(60);  // a second of 0.2 s rounds, each with one beat at 0.1
    EXPECT_EQ(beats, 5);
    EXPECT_EQ(starts, 1);

    // A callback that jumps elsewhere stops the rest of that state's events.
    AnimationClip jump("jump", 1);
    // Play's second argument is a share of the length: 0.9 puts Once at 0.45 s, past its events at
    // 0 and 0.25 but before the one at 0.5.
    jump.AddEvent(0.1f, [a] { a->Play("Once", 0.9f); }).AddEvent(0.1f, [&] { ++ends; });
    a->AddState("Jump", jump);
    a->Play("Jump");
    Frames(12);
    EXPECT_EQ(ends, 2);  // only Once's end event, passed after the jump
    EXPECT_EQ(starts, 1);
}

TEST_F(AnimatorTest, ScaledByDefaultUnscaledOnRequest) {
    GameObject* g = Make("g");
    Animator* scaled = MakeChain(g);
    GameObject* h = Make("h");
    Animator* unscaled = MakeChain(h);
    unscaled->useUnscaledTime = true;
    scaled->Play("B");
    unscaled->Play("B");
    engine->time().timeScale = 0;
    Frames(10);
    EXPECT_FLOAT_EQ(scaled->stateTime(), 0);
    EXPECT_NEAR(unscaled->stateTime(), 10.0f / 60, 1e-4f);

    engine->time().timeScale = 1;
    unscaled->speed = 2;
    Frames(9);
    // 10 frames at speed 1 and 9 at speed 2 make 28/60, or 0.467 s: still inside B's 0.5 s, so
    // stateTime has not started over in C.
    EXPECT_NEAR(unscaled->stateTime(), 28.0f / 60, 1e-3f);
    EXPECT_NEAR(scaled->stateTime(), 9.0f / 60, 1e-3f);
}

TEST_F(AnimatorTest, ReEnablingRestartsFromTheDefaultState) {
    GameObject* g = Make("g");
    Animator* a = MakeChain(g);
    a->Play("C");
    // No transition out of C uses this trigger, so it is still set when the object is switched
    // off.
    a->SetTrigger("go");
    Frames(2);
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_TRUE(a->IsInState("A"));
    EXPECT_FALSE(a->GetTrigger("go"));

    a->keepStateOnDisable = true;
    a->Play("C");
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_TRUE(a->IsInState("C"));
}

}  // namespace
}  // namespace qb
