#pragma once

#include "platform/Signal.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

// A note over every screen that the player's progress cannot be saved (full disk, read-only
// folder), shown once each time saving starts to fail and taken away when it works again. The
// game keeps playing and keeps trying meanwhile.
class SaveTroubleBanner : public Component {
public:
    static inline Handle<SaveTroubleBanner> instance;
    static constexpr const char* kMessage = "تعذّر حفظ تقدّمك: مساحة التخزين ممتلئة أو غير متاحة.";
    static constexpr const char* kStillTrying = "ستواصل اللعبة المحاولة.";
    static constexpr float kShowSeconds = 6.0f;

    // Makes the persistent banner the first time; later calls do nothing.
    static void Create();

    Handle<GameObject> panel;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(bool failing);
    Signal<bool>::Id connection_ = 0;
    float hideIn_ = 0;
};

}  // namespace qb
