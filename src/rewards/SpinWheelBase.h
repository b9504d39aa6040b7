#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace qb {

class AudioClip;
class AudioSource;
class GameObject;
class Text;

// What the two prize wheels share: the wheel, its tick sounds, the prize display and buttons, the
// spin sequence (speed up, two seconds at full speed, slow down onto a random stop) and the tick
// rule. Times are unscaled: pausing the game's time scale does not slow the wheel.
class SpinWheelBase : public Component {
public:
    static constexpr float spinningMaxVelocity = 700;  // degrees per second
    static constexpr float soundRate = 20;             // degrees per tick

    Handle<GameObject> wheel;  // turns; its angle is the transform's rotation
    std::vector<const AudioClip*> wheelTicks;
    Handle<AudioSource> audio;  // taken from the same object when not set
    Handle<Text> coinText;
    Handle<GameObject> prizeWheelCoin;
    Handle<GameObject> continueGameBtn;
    Handle<GameObject> videoPrizeBtn;

    int coinMount = 0;
    bool spinnig = false;
    float lastTime = -1;
    int soundTrackNum = 0;

    void Awake() override;

    // The wheel's angle as the platform reports it (0..360).
    float WheelAngle() const;
    void SetWheelAngle(float degrees);
    // Whether a spin is turning the wheel right now.
    bool IsTurning() const { return turning_; }
    // Coins paid by this showing of the wheel.
    int paidThisShowing = 0;

    // One tick per `soundRate` degrees at speed v, playing the tick clips in turn.
    void SoundT(float v);

protected:
    // The spin: `video` is the extra spin after a rewarded video. Runs to the payment.
    Routine SpinSequence(bool video);
    // Step 2 of a spin (after the physics step); false stops it.
    virtual bool ContinueSpin(bool video) = 0;
    virtual void Pay(bool video) = 0;
    // Shows the prize of the stop angle and plays the prize sound.
    void ShowPrize();
    // Adds the coins unless the coin check fails; true when paid.
    bool PayCoins(int coins);
    // Turns the wheel to a random angle and sets its buttons as a fresh showing has them.
    void ResetForShowing();
    static void SetActive(const Handle<GameObject>& obj, bool on);

private:
    bool turning_ = false;
};

}  // namespace qb
