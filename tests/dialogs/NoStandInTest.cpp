#include <gtest/gtest.h>

#include <string>

#include "navigation/NavFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/PluginExtension.h"
#include "ui/dialogs/DialogCatalog.h"
#include "ui/dialogs/DialogController.h"

namespace qb::test {
namespace {

bool SaysSoon(GameObject* obj, const std::string& soon) {
    if (auto* t = obj->GetComponent<Text>(); t && t->text() == soon) return true;
    for (auto& ch : obj->children())
        if (SaysSoon(ch.get(), soon)) return true;
    return false;
}

// No window of the game is the generic "coming soon" stand-in.
TEST_F(NavTest, EveryWindowShowsItsOwnContent) {
    Load(SceneCatalog::kHome, 10);
    const std::string soon = PluginExtension::ConvertArabicNumerals("قريباً");
    for (int i = 0; i < kDialogTypeCount; ++i) {
        const auto type = static_cast<DialogType>(i);
        Dialog* d = DialogController::instance->GetDialog(type);
        ASSERT_NE(d, nullptr) << i;
        EXPECT_FALSE(SaysSoon(d->gameObject(), soon)) << DialogCatalog::ObjectName(type);
        Engine::Get().Destroy(d->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace qb::test
