// The map under the finger: closed levels answer a tap, a finger that stops before it lifts
// leaves the map still, and the top of the map ends close above the last level.
#include "NavFixture.h"
#include "navigation/LevelLockedDialog.h"
#include "navigation/MapCamera.h"
#include "navigation/MapLevel.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "scenes/MapLayout.h"
#include "ui/PluginExtension.h"
#include "ui/dialogs/DialogController.h"

namespace qb::test {
namespace {

class MapControls : public NavTest {};

TEST_F(MapControls, AClosedLevelShowsItsNumberAndNamesTheLevelToFinishFirst) {
    Load(SceneCatalog::kLevelMap, 30);
    MapLevel* closed = LevelsMap::_instance->FindLevel(2);
    ASSERT_TRUE(closed && closed->IsLocked);
    GameObject* lock = closed->Lock.get();
    ASSERT_TRUE(lock && lock->activeInHierarchy());
    GameObject* number = lock->FindChild("Number");
    ASSERT_TRUE(number && number->activeInHierarchy()) << "the number stays readable under the lock";
    EXPECT_EQ(number->GetComponent<Text>()->text(), PluginExtension::ConvertArabicNumerals("2"));

    ASSERT_EQ(Run("wait 1s\ntap MapLevel_2\nwait 40\n"), "");
    ASSERT_TRUE(DialogController::instance->IsDialogShowing(DialogType::levelLocked));
    auto* dialog = engine->FindObjectOfType<LevelLockedDialog>();
    ASSERT_TRUE(dialog && dialog->message);
    EXPECT_NE(dialog->message->text().find(PluginExtension::ConvertArabicNumerals("1")), std::string::npos)
        << dialog->message->text();
    EXPECT_FALSE(DialogController::instance->IsDialogShowing(DialogType::levelInfo));
}

TEST_F(MapControls, AFingerThatStopsBeforeLiftingLeavesTheMapStill) {
    Load(SceneCatalog::kLevelMap, 30);
    ASSERT_EQ(Run("wait 2s\n"), "");
    MapCamera* cam = MapCamera::instance.get();
    ASSERT_TRUE(cam);
    // Pull the map down (towards later levels), hold still for a moment, lift.
    ASSERT_EQ(Run("press 540,500\nmove 540,700\nmove 540,900\nwait 10\nrelease 540,900\n"), "");
    const float lifted = cam->transform().localPosition.y;
    ASSERT_EQ(Run("wait 1s\n"), "");
    EXPECT_NEAR(cam->transform().localPosition.y, lifted, 0.5f) << "no slide after a still finger";
    // A swipe that lifts while moving still glides on.
    ASSERT_EQ(Run("press 540,500\nmove 540,700\nmove 540,900\nrelease 540,1000\n"), "");
    const float flung = cam->transform().localPosition.y;
    ASSERT_EQ(Run("wait 1s\n"), "");
    EXPECT_GT(cam->transform().localPosition.y, flung + 20) << "a flick glides";
}

TEST_F(MapControls, TheTopOfTheMapEndsCloseAboveTheLastLevel) {
    Load(SceneCatalog::kLevelMap, 30);
    MapCamera* cam = MapCamera::instance.get();
    ASSERT_TRUE(cam);
    cam->SetPosition({0, 1e9f});
    const float half = cam->gameObject()->GetComponent<Camera>()->orthographicSize;
    const float top = cam->transform().localPosition.y + half;
    const float last = MapLayout::LevelPosition(MapLayout::kLevels).y;
    EXPECT_LT(top - last, half * 0.7f) << "the last level sits in the upper part of the screen";
    EXPECT_GT(top - last, 300.f) << "with room for its stars and the top bar";
}

}  // namespace
}  // namespace qb::test
