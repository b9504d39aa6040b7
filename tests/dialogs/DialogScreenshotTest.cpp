/*
 * Draws dialog windows over a mock game screen and saves them as PNG files to be looked at; apart
 * from the save succeeding, the pictures are not checked. SetUp opens a preference store in a
 * temporary folder, starts an engine with a display, loads an empty scene, builds the backdrop and
 * adds the dialog layer. The tests then show windows, run frames until they settle, or just a few
 * for the half-open picture, and save.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/PreferenceDatabase.h"
#include "platform/ProtectedPrefs.h"
#include "platform/core/Engine.h"
#include "platform/gfx/Display.h"
#include "progress/CurrencyHandler.h"
#include "ui/dialogs/DialogCatalog.h"
#include "ui/dialogs/DialogController.h"
#include "ui/kit/UiKit.h"

namespace qb::test {
namespace {

// Renders windows over a stand-in game screen with the shipped fonts, to look at.
class DialogScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of one another's
        // preferences.
        dir = std::filesystem::temp_directory_path() / ("qb-dialog-shots-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        PreferenceDatabase::OpenShared(dir);
        engine = std::make_unique<Engine>(
            EngineOptions{.assetsDir = QB_SOURCE_ASSETS, .dataDir = dir, .createDisplay = true});
        engine->scenes().Register(0, "Main", [](Scene&) {});
        engine->scenes().LoadScene(0);
        engine->Frame();

        GameObject* screen = ui::MakeCanvas(nullptr, "Screen");
        ui::MakeBackground(screen);
        ui::MakeLabel(screen, "Level", "مرحلة 12", {600, 120}, {0, 780}, 80, ui::palette::kWhite);
        for (int i = 0; i < 4; ++i) {
            GameObject* row = ui::MakeRect(screen, "Row", {640, 110}, {0, 450.0f - 150.0f * i});
            ui::AddCard(row, ui::palette::kWhite, ui::palette::kCardEdge, 26);
        }
        GameObject* wheel = ui::MakeRect(screen, "Wheel", {620, 620}, {0, -520});
        ui::AddCard(wheel, ui::palette::kWhite, ui::palette::kCardEdge, 310);
        dc = DialogCatalog::CreateDialogLayer();
        engine->Frame();
    }
    void TearDown() override {
        // The engine goes first, while the preference store opened before it is still there. The
        // pictures survive the removal below, as they are saved one folder up.
        engine.reset();
        PreferenceDatabase::CloseShared();
        // With an error code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Shoot(const std::string& file) {
        // Longer than the opening animation, and long enough for a replaced window to play its
        // hide clip and vanish from the picture.
        engine->RunFrames(40);
        const auto out = std::filesystem::temp_directory_path() / file;
        ASSERT_TRUE(engine->display()->SaveScreenshot(out.string()));
        std::printf("screenshot: %s\n", out.string().c_str());
    }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    DialogController* dc = nullptr;
};

TEST_F(DialogScreenshotTest, PauseMenu) {
    dc->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    Shoot("dialog-pause.png");
}

TEST_F(DialogScreenshotTest, YesNoQuestion) {
    // The empty title keeps the one from the template.
    dc->ShowYesNoDialog("", "هل تريد إعادة المرحلة 12 من البداية؟", nullptr, nullptr, DialogShow::STACK);
    Shoot("dialog-yesno.png");
}

TEST_F(DialogScreenshotTest, PlayerProfile) {
    // Score and name are stored before the window is shown, so that they are there when it fills
    // its labels.
    CurrencyHandler::SetUserWordStackScore(9000);
    ProtectedPrefs::SetString("PlayerDisplayName", "علی");
    dc->ShowDialog(DialogType::UserLevel, DialogShow::REPLACE_CURRENT);
    Shoot("dialog-profile.png");
}

TEST_F(DialogScreenshotTest, HowToPlayAndAPendingWindow) {
    dc->ShowDialog(DialogType::HowtoPlay, DialogShow::REPLACE_CURRENT);
    Shoot("dialog-howtoplay.png");
    dc->ShowDialog(DialogType::SpinWheel, DialogShow::REPLACE_CURRENT);
    Shoot("dialog-pending.png");
    dc->ShowDialog(DialogType::aboutUs, DialogShow::REPLACE_CURRENT);
    Shoot("dialog-about.png");
}

TEST_F(DialogScreenshotTest, MidOpening) {
    dc->ShowDialog(DialogType::Ok, DialogShow::REPLACE_CURRENT);
    // Four frames catch the window still growing and fading in. Shoot would run 40 and miss it.
    engine->RunFrames(4);
    ASSERT_TRUE(
        engine->display()->SaveScreenshot((std::filesystem::temp_directory_path() / "dialog-opening.png").string()));
}

}  // namespace
}  // namespace qb::test
