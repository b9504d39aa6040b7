/*
 * Checks the three process-wide accessibility switches (high contrast, reduced motion and text
 * size) at three levels: set directly, tapped in the settings window, and measured on the labels
 * of the main screens. The switches are statics that outlive a test, so every test here begins
 * with a guard object whose destructor restores the defaults even when an assertion ends the test
 * early. Stored preferences are separate from those statics: a scene load copies them back into
 * the switches.
 */
#include <vector>

#include "../navigation/NavFixture.h"
#include "platform/Motion.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/render/Graphic.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"
#include "progress/CPlayerPrefs.h"
#include "ui/AccessibilityOptions.h"
#include "ui/dialogs/DialogController.h"

namespace qb::test {
namespace {

// Puts the switches back, whatever a test left.
struct AccessibilityReset {
    ~AccessibilityReset() {
        Text::textScale = 1;
        Motion::reduced = false;
        Graphic::highContrast = false;
    }
};

TEST(AccessibilitySwitches, HighContrastInkIsBlackOrWhiteAndFillsSpreadApart) {
    AccessibilityReset reset;
    const Color ink{59, 47, 74, 255}, cream{255, 250, 241, 255}, teal{64, 202, 182, 255};
    EXPECT_EQ(Graphic::ContrastText(ink), ink);  // off: unchanged
    Graphic::highContrast = true;
    EXPECT_EQ(Graphic::ContrastText(ink), (Color{12, 10, 20, 255}));
    EXPECT_EQ(Graphic::ContrastText(cream), (Color{255, 255, 255, 255}));
    // Teal's weaker red (64) must fall and its stronger green (202) must rise, which is what
    // widens the gap between channels.
    const Color t = Graphic::ContrastFill(teal);
    EXPECT_LT(t.r, teal.r);
    EXPECT_GT(t.g, teal.g);
    EXPECT_EQ(t.a, teal.a);
}

TEST(AccessibilitySwitches, ReducedMotionJumpsMovesAndScalesButKeepsFades) {
    // Declared before the engine, so it is destroyed after it and the switches stay as set during
    // engine shutdown.
    AccessibilityReset reset;
    Engine engine(EngineOptions{.createDisplay = false});
    GameObject* g = engine.CreateObject("Mover");
    Motion::reduced = true;
    bool arrived = false;
    float faded = 1;
    engine.tweens().MovePath(g, {{0, 0, 0}, {50, 80, 0}, {100, 0, 0}}, 1.0f).OnComplete([&] { arrived = true; });
    engine.tweens().ScaleTo(g, {2, 2, 1}, 1.0f);
    engine.tweens().Value(1, 0, 1.0f, [&](float v) { faded = v; });
    // One frame covers only 1/60 of these one-second tweens. The move and the scale must already
    // be at their ends, while a linear fade would still be near 0.983.
    engine.tweens().Update(1 / 60.f, 1 / 60.f);
    EXPECT_TRUE(arrived);
    EXPECT_FLOAT_EQ(g->transform.position().x, 100);
    EXPECT_FLOAT_EQ(g->transform.localScale.x, 2);
    EXPECT_GT(faded, 0.9f);  // a fade still takes its time
}

TEST_F(NavTest, TheSettingsWindowSwitchesAccessibilityAtOnceAndKeepsIt) {
    AccessibilityReset reset;
    Load(SceneCatalog::kHome, 30);
    DialogController::instance->ShowDialog(DialogType::Settings, DialogShow::REPLACE_CURRENT);
    ASSERT_EQ(Run("wait 30\ntap ButtonAccessibility\nwaitfor ButtonHighContrast\nwait 20\n"
                  "tap ButtonHighContrast\nwait 2\ntap ButtonTextSize\nwait 2\ntap ButtonTextSize\nwait 2\n"
                  "tap ButtonReducedMotion\nwait 2\n"),
              "");
    EXPECT_TRUE(Graphic::highContrast);
    EXPECT_FLOAT_EQ(Text::textScale, 1.5f);
    EXPECT_TRUE(Motion::reduced);
    // Stored: a new scene (or a new start) applies them again.
    Graphic::highContrast = false;
    Text::textScale = 1;
    Motion::reduced = false;
    // The statics were just cleared by hand, so the values seen after this load cannot be
    // leftovers from the taps.
    Load(SceneCatalog::kLevelMap, 10);
    EXPECT_TRUE(Graphic::highContrast);
    EXPECT_FLOAT_EQ(Text::textScale, 1.5f);
    EXPECT_TRUE(Motion::reduced);
    ASSERT_EQ(Run("tap ButtonHome\nwait 90\n"), "");
    // The guard resets only the statics. The saved values need their own reset, or a later scene
    // load would switch everything on again.
    CPlayerPrefs::SetInt(AccessibilityOptions::kTextSizeKey, 0);
    CPlayerPrefs::SetBool(AccessibilityOptions::kHighContrastKey, false);
    CPlayerPrefs::SetBool(AccessibilityOptions::kReducedMotionKey, false);
}

// Every label that fits its rect at the normal size still fits at the largest text size, on
// every main screen.
TEST_F(NavTest, LargerTextNeverOverflowsALabelThatFitsAtNormalSize) {
    AccessibilityReset reset;
    for (int scene : {SceneCatalog::kHome, SceneCatalog::kLevelMap, SceneCatalog::kGame}) {
        Load(scene, 90);
        std::vector<Text*> labels;
        engine->scenes().ForEachLoaded([&](Scene& s) {
            for (auto& r : s.roots()) r->GetComponentsInChildren<Text>(labels);
        });
        // Measures at whatever text scale is set when it is called, so the same lambda serves both
        // passes. A box without area or an empty text counts as fitting, and one unit of slack
        // absorbs rounding: a box 200 wide accepts a line of 200.8 but not 201.5.
        auto fits = [](Text* t) {
            const Vec2 box = t->gameObject()->transform.size();
            if (box.x <= 0 || box.y <= 0 || t->text().empty()) return true;
            float w = 0;
            for (const auto& l : t->Lines()) w = std::max(w, l.width);
            return w <= box.x + 1 && t->preferredHeight() <= box.y + 1;
        };
        std::vector<Text*> fitting;
        Text::textScale = 1;
        for (Text* t : labels)
            if (fits(t)) fitting.push_back(t);
        // Without a minimum number of labels the loop below could pass by checking next to
        // nothing.
        ASSERT_GT(fitting.size(), 5u) << scene;
        Text::textScale = 1.5f;
        int grown = 0;
        for (Text* t : fitting) {
            EXPECT_TRUE(fits(t)) << "scene " << scene << ": " << t->gameObject()->name;
            // The 1% margin ignores float noise: a label of size 40 counts as grown only above
            // 40.4. If none grew, the fit checks would prove nothing.
            if (t->EffectiveFontSize() > t->fontSize * 1.01f) ++grown;
        }
        EXPECT_GT(grown, 0) << "scene " << scene << ": no label grew";
        Text::textScale = 1;
    }
}

}  // namespace
}  // namespace qb::test
