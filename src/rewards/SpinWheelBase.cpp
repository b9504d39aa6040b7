/*
 * Carries a spin from the tap to the payment as a routine. It asks the derived wheel for leave,
 * steps a motion object once a frame, copies its angle to the wheel and its speed to the tick
 * sounds, and hands over to Pay when the motion ends. The prize is read from the wheel's own
 * angle, so what is shown decides what is paid.
 */
#include "rewards/SpinWheelBase.h"

#include <random>

#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "progress/CurrencyController.h"
#include "progress/CurrencyHandler.h"
#include "rewards/SpinWheelMotion.h"
#include "ui/CExtension.h"
#include "ui/Sound.h"

namespace qb {

void SpinWheelBase::Awake() {
    if (!audio) audio = gameObject()->GetComponent<AudioSource>();
}

float SpinWheelBase::WheelAngle() const {
    const GameObject* w = wheel.get();
    return w ? SpinWheelMotion::Normalize(w->transform.localRotation) : 0.0f;
}

void SpinWheelBase::SetWheelAngle(float degrees) {
    if (GameObject* w = wheel.get()) w->transform.localRotation = degrees;
}

void SpinWheelBase::SetActive(const Handle<GameObject>& obj, bool on) {
    if (GameObject* g = obj.get()) g->SetActive(on);
}

void SpinWheelBase::ResetForShowing() {
    std::uniform_real_distribution<float> start(0.0f, 360.0f);
    SetWheelAngle(start(Random::Engine()));
    SetActive(prizeWheelCoin, false);
    SetActive(continueGameBtn, false);
    SetActive(videoPrizeBtn, false);
}

void SpinWheelBase::SoundT(float v) {
    if (!Sound::IsEnabled() || v <= 0) return;
    const float now = static_cast<float>(Engine::Get().time().unscaledTime);
    // The gap shrinks as the wheel speeds up: at 700 degrees per second it is 20 / 700, about
    // 0.029 seconds, and at 100 it is 0.2.
    if (now - lastTime <= soundRate / v) return;
    lastTime = now;
    // Running past the last clip goes back to 0 and lets this tick pass in silence. An empty list
    // ends here too, so the index below stays in range.
    if (soundTrackNum >= static_cast<int>(wheelTicks.size())) {
        soundTrackNum = 0;
        return;
    }
    if (AudioSource* a = audio.get()) a->PlayOneShot(wheelTicks[static_cast<std::size_t>(soundTrackNum)]);
    ++soundTrackNum;
}

Routine SpinWheelBase::SpinSequence(bool video) {
    if (spinnig) co_return;
    // Set before the first wait, so a second start in the meantime ends at once. It is cleared
    // here only when ContinueSpin refuses; after a paid spin it stays set, while turning_ covers
    // just the motion.
    spinnig = true;
    if (video) SetActive(videoPrizeBtn, false);
    co_await WaitForFixedStep();
    if (!ContinueSpin(video)) {
        spinnig = false;
        co_return;
    }
    turning_ = true;
    SpinWheelMotion motion(WheelAngle());
    for (;;) {
        const float dt = Engine::Get().time().unscaledDeltaTime;
        // The final step leaves the loop without writing an angle, so the prize is taken from the
        // last angle put on the wheel.
        if (motion.Step(dt, Random::Engine())) break;
        SetWheelAngle(motion.angle());
        SoundT(motion.velocity());
        co_await NextFrame();
    }
    turning_ = false;
    Pay(video);
}

void SpinWheelBase::ShowPrize() {
    coinMount = SpinWheelMotion::PrizeForAngle(WheelAngle(), coinMount);
    if (Text* t = coinText.get()) CExtension::SetText(t, "+ " + std::to_string(coinMount));
    SetActive(prizeWheelCoin, true);
    if (Sound* s = Sound::instance.get()) s->Play(Sound::Others::prizeCoin);
}

bool SpinWheelBase::PayCoins(int coins) {
    if (CurrencyHandler::Alert()) {
        Log::Warning("Wheel prize withheld: the coin balance does not match its seal");
        return false;
    }
    CurrencyController::CurrencyCoinManageIncrease(coins);
    // Adds up over spins: 20 from the free spin and 50 from the video make 70, the sum
    // SpinWheelDialog shows on closing. Withheld coins are not counted.
    paidThisShowing += coins;
    return true;
}

}  // namespace qb
