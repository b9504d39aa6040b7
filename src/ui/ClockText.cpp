/*
 * Shows a countdown computed from the stored action time. ShowClockText either completes at once
 * or starts a routine that counts down in steps of one second and then completes;
 * UpdateTimeClockText recomputes the time left and redraws without completing.
 */
#include "ui/ClockText.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/CExtension.h"
#include "ui/CUtils.h"

namespace qb {

std::string ClockText::Format(int seconds) {
    // Like a time span: negative spans print each part negative, as the span's own fields do.
    int h = (seconds / 3600) % 24, m = (seconds / 60) % 60, s = seconds % 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
    return buf;
}

int ClockText::Remaining() const {
    return duration - static_cast<int>(CUtils::GetCurrentTime() - CUtils::GetActionTime(action));
}

void ClockText::SetLabel(const std::string& text) {
    if (Text* label = gameObject()->GetComponent<Text>()) CExtension::SetText(label, text);
}

void ClockText::ShowTime() { SetLabel(Format(remainingTime)); }

void ClockText::Complete() {
    SetLabel(contentWhenComplete);
    if (onClockComplete) onClockComplete();
}

void ClockText::ShowClockText() {
    if (CUtils::IsActionAvailable(action, duration, availableFirstTime)) {
        Complete();
        return;
    }
    remainingTime = Remaining();
    StartRoutine(Countdown());
}

Routine ClockText::Countdown() {
    while (remainingTime > 0) {
        ShowTime();
        co_await WaitForSeconds(1);
        // Counts the waits instead of reading the clock again; UpdateTimeClockText can correct the
        // shared value in between.
        remainingTime -= 1;
    }
    Complete();
}

void ClockText::UpdateTimeClockText() {
    if (CUtils::IsActionAvailable(action, duration, availableFirstTime)) return;
    remainingTime = Remaining();
    ShowTime();
}

}  // namespace qb
