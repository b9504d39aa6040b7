#include <gtest/gtest.h>

#include <string>

#include "navigation/NavFixture.h"
#include "platform/core/GameObject.h"
#include "ui/dialogs/DialogCatalog.h"
#include "ui/dialogs/DialogController.h"

namespace qb::test {
namespace {

bool IsUnavailable(GameObject* obj) {
    if (obj->name == DialogCatalog::kUnavailableMessage) return true;
    for (auto& ch : obj->children())
        if (IsUnavailable(ch.get())) return true;
    return false;
}

// No window of the game is the one shown for a type nothing registered a window for; a type whose
// window is taken away gets that one, saying so, instead of nothing.
TEST_F(NavTest, EveryWindowShowsItsOwnContent) {
    Load(SceneCatalog::kHome, 10);
    for (int i = 0; i < kDialogTypeCount; ++i) {
        const auto type = static_cast<DialogType>(i);
        Dialog* d = DialogController::instance->GetDialog(type);
        ASSERT_NE(d, nullptr) << i;
        EXPECT_FALSE(IsUnavailable(d->gameObject())) << DialogCatalog::ObjectName(type);
        Engine::Get().Destroy(d->gameObject());
        Frames(1);
    }
    const Prefab noAds = DialogCatalog::Template(DialogType::noAdsReady);
    DialogCatalog::Register(DialogType::noAdsReady, nullptr);
    GameObject* holder = Engine::Get().CreateObject("Holder");
    GameObject* shown = DialogCatalog::Template(DialogType::noAdsReady)(holder);
    DialogCatalog::Register(DialogType::noAdsReady, noAds);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(IsUnavailable(shown));
}

}  // namespace
}  // namespace qb::test
