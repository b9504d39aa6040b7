/*
 * Pins down how the dialog controller moves its window list and its current window under the show
 * modes, when a closing window is announced and destroyed, which windows the back key closes and
 * when the dimming overlay is on. Windows are opened through the fixture, and the outcome is read
 * from the controller's list, the fixture's event string and the window itself. Windows are held
 * through handles, which turn false on destruction, so a window that is closing can be told from
 * one that is gone. Signals and list changes are expected inside the call, destruction after
 * frames have run, so the frame counts matter.
 */
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "platform/ui/Image.h"
#include "ui/dialogs/DialogOverlay.h"

namespace qb::test {
namespace {

using DialogShowModes = DialogTest;

// Counts hidden windows too: one covered with STACK keeps its place in the list.
size_t StackSize(DialogController* dc) { return dc->dialogs.size(); }

TEST_F(DialogShowModes, DontShowIfOthersShowingDiscardsTheNewWindow) {
    Handle<Dialog> a = Open(DialogType::Pause);
    ASSERT_TRUE(a && a->IsShowing());
    EXPECT_TRUE(dc->IsDialogShowing());
    EXPECT_TRUE(dc->IsDialogShowing(DialogType::Pause));
    EXPECT_FALSE(dc->IsDialogShowing(DialogType::Ok));
    EXPECT_EQ(events, "O");

    // GetDialog builds the window without showing it. A handle is needed, as the refused window is
    // destroyed and a raw pointer would dangle.
    Handle<Dialog> b = dc->GetDialog(DialogType::Ok);
    dc->ShowDialog(DialogType::Ok);  // one argument: don't show over others
    dc->ShowDialog(b.get(), DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
    Frames(1);
    EXPECT_FALSE(b);  // destroyed at once
    EXPECT_EQ(dc->current.get(), a.get());
    EXPECT_EQ(StackSize(dc), 1u);
    EXPECT_EQ(events, "O");
    // The handle b says nothing about a window made by the type-only call, so the scene is
    // searched by name for leftovers of both calls.
    EXPECT_EQ(engine->scenes().activeScene()->Find("OkDialog", true), nullptr);
}

TEST_F(DialogShowModes, StackHidesTheCurrentAndBringsItBack) {
    Handle<Dialog> a = Open(DialogType::Pause);
    Handle<Dialog> b = Open(DialogType::Ok, DialogShow::STACK);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(a->IsShowing());
    EXPECT_EQ(dc->current.get(), b.get());
    ASSERT_EQ(StackSize(dc), 2u);
    // A hidden window does not close: no sound, no signal.
    a->Close();
    EXPECT_EQ(Plays(Fx(Sound::Others::close)), 0);
    EXPECT_EQ(dc->current.get(), b.get());

    // Closing the top window pops it and shows the one below within the same call, which is why
    // the third O is there before a frame has run. No C is sent while a window remains to come
    // back to.
    b->Close();
    EXPECT_EQ(dc->current.get(), a.get());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_TRUE(a->IsShowing());
    EXPECT_EQ(StackSize(dc), 1u);
    EXPECT_EQ(events, "OOO");  // A, B, A again; nothing closed yet
    Frames(30);
    EXPECT_FALSE(b);
    a->Close();
    EXPECT_EQ(events, "OOOC");
    EXPECT_FALSE(dc->IsDialogShowing());
}

TEST_F(DialogShowModes, OverCurrentLeavesTheCurrentVisibleAndShowsItAgain) {
    Handle<Dialog> a = Open(DialogType::Pause);
    Handle<Dialog> b = Open(DialogType::Ok, DialogShow::OVER_CURRENT);
    EXPECT_TRUE(a->gameObject()->activeInHierarchy());
    EXPECT_TRUE(a->IsShowing());
    EXPECT_EQ(StackSize(dc), 2u);
    // The opening of A is long over at this point, so finding "Open" after B closes means a replay
    // and not the first run still going.
    EXPECT_EQ(a->anim->GetCurrentStateName(), "Idle");

    b->Close();
    EXPECT_EQ(dc->current.get(), a.get());
    // Shown once more: its opening plays again from "Idle".
    EXPECT_EQ(a->anim->GetCurrentStateName(), "Open");
    EXPECT_EQ(events, "OOO");
}

TEST_F(DialogShowModes, ReplaceCurrentClosesItBetweenTheTwoSignals) {
    Handle<Dialog> a = Open(DialogType::Pause);
    Handle<Dialog> b = dc->GetDialog(DialogType::HowtoPlay);
    // Shown without the fixture's Open, which would run 30 frames and destroy A before its closing
    // state could be read. The C comes from A leaving nothing behind it, the second O from B.
    dc->ShowDialog(b.get(), DialogShow::REPLACE_CURRENT);
    EXPECT_EQ(events, "OCO");
    EXPECT_EQ(dc->current.get(), b.get());
    ASSERT_EQ(StackSize(dc), 1u);
    EXPECT_EQ(dc->dialogs.back().get(), b.get());
    // A plays its hide clip and is gone once it has played.
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->IsClosing());
    Frames(2);
    EXPECT_EQ(a->anim->GetCurrentStateName(), "Close");
    Frames(20);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b->IsShowing());
}

TEST_F(DialogShowModes, ReplaceOverAStackReShowsTheOneUnderneathFirst) {
    Handle<Dialog> a = Open(DialogType::Pause);
    Handle<Dialog> b = Open(DialogType::Ok, DialogShow::STACK);
    Handle<Dialog> c = dc->GetDialog(DialogType::aboutUs);
    // The list goes from [A, B] to [A] as B closes, then to [A, C]. REPLACE_CURRENT does not hide
    // what lies beneath, so A stays active under C.
    dc->ShowDialog(c.get(), DialogShow::REPLACE_CURRENT);
    // B closed and popped, A came back, C now on top of A.
    EXPECT_EQ(dc->current.get(), c.get());
    ASSERT_EQ(StackSize(dc), 2u);
    EXPECT_EQ(dc->dialogs[0].get(), a.get());
    EXPECT_TRUE(a->gameObject()->activeSelf());
}

TEST_F(DialogShowModes, ShowPreviousNeverPushes) {
    Handle<Dialog> d = dc->GetDialog(DialogType::Ok);
    // The window becomes current and is announced, but the list stays empty. A push in this mode
    // would list a window twice when it is already there.
    dc->ShowDialog(d.get(), DialogShow::SHOW_PREVIOUS);
    EXPECT_EQ(dc->current.get(), d.get());
    EXPECT_TRUE(dc->dialogs.empty());
    EXPECT_EQ(events, "O");
}

TEST_F(DialogShowModes, ShowingIsTrueUntilTheCloseIsProcessedAndATypeCanBeShownAgain) {
    for (int round = 0; round < 2; ++round) {
        Handle<Dialog> d = dc->GetDialog(DialogType::Pause);
        // A window that was built but not shown does not count as showing.
        EXPECT_FALSE(dc->IsDialogShowing());
        dc->ShowDialog(d.get(), DialogShow::REPLACE_CURRENT);
        EXPECT_TRUE(dc->IsDialogShowing());
        // Lets the opening finish, so that the close below plays the hide clip instead of
        // destroying the window at once.
        Frames(30);
        d->Close();
        EXPECT_FALSE(dc->IsDialogShowing());
        EXPECT_TRUE(dc->dialogs.empty());
        Frames(30);
        EXPECT_FALSE(d);  // every show makes a new copy; the old one is gone
    }
    EXPECT_EQ(events, "OCOC");
}

TEST_F(DialogShowModes, WindowClosedUnderAnotherIsSkippedWhenReached) {
    Handle<Dialog> a = Open(DialogType::Pause);
    Handle<Dialog> b = Open(DialogType::Ok, DialogShow::OVER_CURRENT);
    a->Close();  // not current: not popped
    // A's entry stays in the list although A is on its way out. When B closes, the controller has
    // to step past that entry instead of showing a destroyed window; the list then empties, and
    // that sends the single C.
    EXPECT_EQ(StackSize(dc), 2u);
    Frames(30);
    b->Close();
    EXPECT_TRUE(dc->dialogs.empty());
    EXPECT_FALSE(dc->IsDialogShowing());
    EXPECT_EQ(events, "OOC");
}

TEST_F(DialogShowModes, MissingTemplateIsAnError) {
    // Templates are looked up by the type's number. An index past the end of the shortened list
    // and an entry that is null both have to end in the same exception.
    dc->baseDialogs.resize(3);
    EXPECT_THROW(dc->GetDialog(DialogType::SpinWheel), std::out_of_range);
    dc->baseDialogs[2] = nullptr;
    EXPECT_THROW(dc->GetDialog(DialogType::LeaderBoard), std::out_of_range);
}

using DialogClosing = DialogTest;

TEST_F(DialogClosing, CloseSoundAndSignalComeAtOnceTheWindowGoesAfterTheClip) {
    Handle<Dialog> d = Open(DialogType::Ok);
    int completed = 0;
    d->onDialogCompleteClosed.Connect([&] { ++completed; });
    d->Close();
    EXPECT_EQ(Plays(Fx(Sound::Others::close)), 1);
    EXPECT_FALSE(dc->IsDialogShowing());
    EXPECT_EQ(events, "OC");
    // Short enough to land inside the hide clip; the 20 further frames below are enough for it to
    // end. The completion signal belongs to that end, not to the call to Close.
    Frames(6);
    ASSERT_TRUE(d);  // the hide clip is still playing
    EXPECT_EQ(completed, 0);
    d->Close();  // closing twice: the second is ignored
    Frames(20);
    EXPECT_FALSE(d);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(events, "OC");
    EXPECT_EQ(Plays(Fx(Sound::Others::close)), 1);
}

TEST_F(DialogClosing, OpeningAndClosingAreVisibleScaleAndFadeAnimations) {
    // Zero frames: the pose is read straight after the show call, so a window appearing at full
    // size for one frame would fail here.
    Handle<Dialog> d = Open(DialogType::Ok, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING, 0);
    auto* group = d->gameObject()->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Posed before the first frame is drawn: small and transparent, then growing.
    EXPECT_LT(d->transform().localScale.x, 0.7f);
    EXPECT_LT(group->alpha, 0.05f);
    Frames(5);
    const float early = d->transform().localScale.x;
    EXPECT_GT(early, 0.6f);
    EXPECT_GT(group->alpha, 0.3f);
    // Makes 30 frames in total, the fixture's default wait, after which scale and alpha must have
    // landed exactly on 1.
    Frames(25);
    EXPECT_EQ(d->anim->GetCurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(d->transform().localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    d->Close();
    Frames(10);
    ASSERT_TRUE(d);
    EXPECT_LT(d->transform().localScale.x, 1.0f);
    EXPECT_LT(group->alpha, 1.0f);
}

TEST_F(DialogClosing, ClosingWhileStillOpeningDestroysAtOnce) {
    // Three frames leave the opening unfinished. There is then no hide clip to wait for, yet the
    // closed signal is still sent.
    Handle<Dialog> d = Open(DialogType::Ok, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING, 3);
    d->Close();
    EXPECT_EQ(events, "OC");
    Frames(1);
    EXPECT_FALSE(d);
}

using DialogBackKey = DialogTest;

TEST_F(DialogBackKey, ClosesEveryVisibleWindowThatAllowsIt) {
    Handle<Dialog> a = Open(DialogType::Pause);
    Handle<Dialog> b = Open(DialogType::Ok, DialogShow::OVER_CURRENT);
    PressBack();
    // PressBack runs two frames, and a window closed during its opening is destroyed at once, so
    // the handle is tested before IsClosing is called through it.
    EXPECT_TRUE(!b || b->IsClosing());
    EXPECT_TRUE(!a || a->IsClosing());
    Frames(30);
    EXPECT_FALSE(dc->IsDialogShowing());
}

TEST_F(DialogBackKey, AWindowBroughtBackByTheCloseIsNotClosedByTheSamePress) {
    Handle<Dialog> a = Open(DialogType::Pause);
    Handle<Dialog> b = Open(DialogType::Ok, DialogShow::STACK);
    // A is hidden when the key goes down and returns because B closes. If it also took this press,
    // one press would empty the whole stack.
    PressBack();
    EXPECT_TRUE(!b || b->IsClosing());
    EXPECT_TRUE(a->IsShowing());
    EXPECT_EQ(dc->current.get(), a.get());
}

TEST_F(DialogBackKey, TheOpeningPressAndEscapeDisabledWindowsAreLeftAlone) {
    // A window shown in the frame of the press (as the game screen opens its pause menu) stays.
    engine->input().KeyDown(Key::Escape);
    Frames(1);
    Handle<Dialog> a = dc->GetDialog(DialogType::Pause);
    dc->ShowDialog(a.get(), DialogShow::REPLACE_CURRENT);
    Frames(30);
    // The key was held through the show and the whole opening, so neither the earlier press nor
    // this release may close the window.
    engine->input().KeyUp(Key::Escape);
    Frames(1);
    EXPECT_TRUE(a && a->IsShowing());

    a->enableEscape = false;
    PressBack();
    EXPECT_TRUE(a->IsShowing());
    // The same window now closes on the same press, which shows that the flag alone had kept it
    // open.
    a->enableEscape = true;
    PressBack();
    EXPECT_FALSE(dc->IsDialogShowing());
}

using DialogOverlayTest = DialogTest;

TEST_F(DialogOverlayTest, DimsWhileAnyWindowIsOpenAndClearsOnSceneLoad) {
    auto* overlay = engine->FindObjectOfType<DialogOverlay>();
    ASSERT_NE(overlay, nullptr);
    Image* img = overlay->overlay.get();
    EXPECT_FALSE(img->enabled());
    Handle<Dialog> a = Open(DialogType::Pause);
    EXPECT_TRUE(img->enabled());
    EXPECT_TRUE(overlay->IsDimming());
    EXPECT_GT(img->color.a, 100);
    // Replacing keeps the dim on.
    Handle<Dialog> b = Open(DialogType::HowtoPlay, DialogShow::REPLACE_CURRENT, 1);
    // One frame after the swap, alpha is still above 100, so the dim was not restarted from clear
    // between A closing and B opening.
    EXPECT_TRUE(overlay->IsDimming());
    EXPECT_GT(img->color.a, 100);
    b->Close();
    // Dimming and touch blocking end with the call, while the image stays enabled until its fade
    // is over.
    EXPECT_FALSE(overlay->IsDimming());
    EXPECT_FALSE(img->raycastTarget);
    Frames(20);
    EXPECT_FALSE(img->enabled());

    Open(DialogType::Ok);
    EXPECT_TRUE(img->enabled());
    // A scene load (of a scene that keeps the overlay) turns the dim off.
    engine->scenes().DontDestroyOnLoad(overlay->gameObject()->parent());
    engine->scenes().LoadScene(1);
    Frames(1);
    EXPECT_FALSE(img->enabled());
}

}  // namespace
}  // namespace qb::test
