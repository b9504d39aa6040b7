#include "game/MainController.h"

#include "game/ExtraWord.h"
#include "game/LevelSource.h"
#include "game/Pan.h"
#include "game/StarSlideController.h"
#include "game/WinDialog.h"
#include "game/WordRegion.h"
#include "platform/Log.h"
#include "platform/SaveBatch.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "progress/CurrencyHandler.h"
#include "progress/GameState.h"
#include "progress/SceneStatus.h"
#include "ui/CExtension.h"
#include "ui/Sound.h"
#include "ui/Timer.h"
#include "ui/dialogs/DialogController.h"

namespace qb {

void MainController::Awake() {
    instance = this;
    BaseController::Awake();
}

void MainController::ShowError(const std::string& message) {
    Log::Error(message);
    if (Text* t = errorText.get()) {
        CExtension::SetText(t, message);
        t->gameObject()->SetActive(true);
    }
}

void MainController::Start() {
    BaseController::Start();
    // A coin balance that fails its seal only withholds prizes (CurrencyHandler::Alert); it never
    // keeps the player from a level.
    world = GameState::currentWorld;
    subWorld = GameState::currentSubWorld;
    level = GameState::currentLevel;
    gameLevel = Tavimo::Utils::Load(world, subWorld, level);
    if (!gameLevel) {
        ShowError("تعذر تحميل المرحلة " + std::to_string(level + 1) + "\n" + Tavimo::Utils::LastErrorMessage());
        return;
    }
    if (Pan* p = Pan::instance.get()) p->Load(*gameLevel);
    if (WordRegion* w = WordRegion::instance.get()) w->Load(*gameLevel);
    if (ExtraWord* x = ExtraWord::instance.get()) x->SetThisLevelExtraWords(*gameLevel);
    lettersNumber = gameLevel->LetterCount();
    if (GameObject* pre = prePlayGameObject.get()) {
        pre->SetActive(false);
        Handle<GameObject> h(pre);
        Timer::Schedule(this, 0.75f, [h] {
            if (h) h->SetActive(true);
        });
    }
    if (Text* t = levelNumText.get()) CExtension::SetText(t, std::to_string(level + 1));
    SceneStatus::isGameLoadAfterWinLevel = false;
    SceneStatus::isGameLoadAfterPause = false;
}

void MainController::Update() {
    if (!Engine::Get().input().GetKeyDown(Key::Escape)) return;
    DialogController* dialogs = DialogController::instance.get();
    if (!dialogs || dialogs->IsDialogShowing()) return;
    dialogs->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
}

void MainController::OnComplete() {
    if (isGameComplete) return;
    isGameComplete = true;
    // The completion (stars, next level, prize) is kept in the same save as the last word, once
    // that word's score is in, so a crash before the window opens neither loses it nor lets a
    // replay pay it again.
    SaveBatch::AtEnd([] {
        if (StarSlideController* s = StarSlideController::instance.get()) s->UpdateStars();
        WinDialog::RecordCompletion();
    });
    DialogShow show = dialogShow;
    Timer::Schedule(this, 2.0f, [show] {
        if (DialogController* d = DialogController::instance.get()) d->ShowDialog(DialogType::Win, show);
        if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::Win, 1.0f);
    });
}

}  // namespace qb
