#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace qb {

class Text;

// A countdown label for a timed action: shows the time left as hh:mm:ss until the action is
// available again, then shows `contentWhenComplete` and calls `onClockComplete`.
class ClockText : public Component {
public:
    std::string action;
    int duration = 0;
    std::string contentWhenComplete;
    bool availableFirstTime = true;
    std::function<void()> onClockComplete;
    int remainingTime = 0;

    void ShowClockText();
    void UpdateTimeClockText();
    // "{0:D2}:{1:D2}:{2:D2}" of a span of seconds; hours wrap at 24 (days are not shown).
    static std::string Format(int seconds);

private:
    Routine Countdown();
    void ShowTime();
    void Complete();
    void SetLabel(const std::string& text);
    int Remaining() const;
};

}  // namespace qb
