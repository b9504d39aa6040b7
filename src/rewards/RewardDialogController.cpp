#include "rewards/RewardDialogController.h"

#include "platform/core/GameObject.h"
#include "ui/CExtension.h"
#include "ui/Sound.h"
#include "ui/Timer.h"

namespace qb {

void RewardDialogController::Awake() {
    if (!instance) instance = this;
    if (GameObject* m = rewardMountObj.get()) m->SetActive(false);
}

void RewardDialogController::OnEnable() { prizeBtnPressed = false; }

void RewardDialogController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void RewardDialogController::ShowPrize(int rewardMount) {
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::ExtraMatch);
    if (GameObject* m = rewardMountObj.get()) m->SetActive(true);
    if (Text* t = rewardText.get()) CExtension::SetText(t, "+" + std::to_string(rewardMount));
    Timer::Schedule(this, kShowSeconds, [this] { HideDailyReward(); });
}

void RewardDialogController::HideDailyReward() {
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::close);
    Engine::Get().Destroy(gameObject());
}

RewardDialogController* RewardDialogController::Show(int amount) {
    if (!popupTemplate || !Engine::Exists()) return nullptr;
    GameObject* root = Engine::Get().Instantiate(popupTemplate, nullptr);
    if (!root) return nullptr;
    root->SetActive(true);
    RewardDialogController* popup = root->GetComponent<RewardDialogController>();
    if (popup) popup->ShowPrize(amount);
    return popup;
}

}  // namespace qb
