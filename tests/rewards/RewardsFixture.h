#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "navigation/LevelMapDialogController.h"
#include "navigation/NavFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "progress/GameDataController.h"
#include "rewards/RewardDialogController.h"
#include "rewards/SpinWheel.h"
#include "scenes/SceneCatalog.h"
#include "ui/dialogs/DialogController.h"

namespace qb::test {

// The real game over a fresh data folder with the calendar clock in the test's hand.
class RewardsTest : public NavTest {
protected:
    // 2023-11-14 22:13:20, a multiple of 128 s, so readings land where the test says.
    static constexpr double kStart = 1700000000;

    void SetUp() override {
        NavTest::SetUp();
        engine.reset();
        auto clock = std::make_unique<FixedWallClock>(kStart);
        wall = clock.get();
        engine = std::make_unique<Engine>(EngineOptions{
            .assetsDir = QB_SOURCE_ASSETS, .dataDir = dataDir, .createDisplay = drawn, .wallClock = std::move(clock)});
        SceneCatalog::RegisterAll(engine->scenes());
        RewardDialogController::prizeBtnPressed = false;
    }

    // Arrives on the map from the home screen (no level just won or paused).
    void ArriveOnMap() {
        SceneStatus::isGameLoadAfterWinLevel = SceneStatus::isGameLoadAfterPause = false;
        Load(SceneCatalog::kLevelMap, 4);
    }
    bool DailyRewardShowing() const {
        const DialogController* d = DialogController::instance.get();
        return d && d->IsDialogShowing(DialogType::DailyReward);
    }
    GameDataController& Data() const { return *GameDataController::instance.get(); }
    LevelMapDialogController& Map() const { return *LevelMapDialogController::instance.get(); }

    FixedWallClock* wall = nullptr;
};

}  // namespace qb::test
