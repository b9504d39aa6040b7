/*
 * Keeps one persistent canvas that listens to the save-trouble signal and shows or hides its note.
 * A timer hides it if no recovery signal comes first.
 */
#include "scenes/SaveTroubleBanner.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "progress/GameDataController.h"
#include "ui/kit/UiKit.h"

namespace qb {

using namespace ui;

void SaveTroubleBanner::Create() {
    if (instance) return;
    GameObject* canvas = MakeCanvas(nullptr, "SaveTroubleBanner", 900);
    auto* banner = canvas->AddComponent<SaveTroubleBanner>();
    GameObject* card = MakeRect(canvas, "SaveTroubleNote", {980, 220}, {0, 700});
    AddCard(card, palette::kRose, palette::kRoseDeep, 36);
    MakeLabel(card, "Text", kMessage, {920, 80}, {0, 38}, 44, palette::kWhite);
    MakeLabel(card, "StillTrying", kStillTrying, {920, 70}, {0, -48}, 38, palette::kWhite);
    card->SetActive(false);
    banner->panel = card;
    // A failure reported before the banner existed is shown now.
    if (GameDataController* d = GameDataController::instance.get(); d && d->saveFailing()) banner->Show(true);
}

void SaveTroubleBanner::Awake() {
    // Set here, so Create can tell that a banner exists.
    instance = this;
    if (Engine::Exists()) Engine::Get().scenes().DontDestroyOnLoad(gameObject());
    Handle<SaveTroubleBanner> self(this);
    connection_ = GameDataController::onSaveTrouble.Connect([self](bool failing) {
        if (SaveTroubleBanner* b = self.get()) b->Show(failing);
    });
}

void SaveTroubleBanner::OnDestroy() {
    // Disconnected first, so the signal no longer holds a callback for this object. The instance
    // is cleared only if it still points here.
    GameDataController::onSaveTrouble.Disconnect(connection_);
    if (instance.get() == this) instance.reset();
}

void SaveTroubleBanner::Show(bool failing) {
    // A recovery sets the countdown to 0, which also stops Update from working on a hidden note.
    hideIn_ = failing ? kShowSeconds : 0;
    if (GameObject* p = panel.get()) p->SetActive(failing);
}

void SaveTroubleBanner::Update() {
    if (hideIn_ <= 0) return;
    // Unscaled time keeps the countdown running while game time is stopped.
    hideIn_ -= Engine::Get().time().unscaledDeltaTime;
    if (hideIn_ <= 0)
        if (GameObject* p = panel.get()) p->SetActive(false);
}

}  // namespace qb
