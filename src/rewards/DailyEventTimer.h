#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace qb {

class Button;
class Text;

// The countdown of a daily event window (a start and an end time of day), measured against the
// server's time of day: before the window "Starting Soon", inside it "Event Started!" with the
// time left, after it (or once this event was taken) "Event is over". Until the server's time
// arrives the label says it is checking; when the server cannot be reached it says so and tries
// again, and nothing else waits for it.
class DailyEventTimer : public Component {
public:
    static inline Handle<DailyEventTimer> instance;
    static constexpr float kRetrySeconds = 10;
    static constexpr const char* kChecking = "Checking the time";
    static constexpr const char* kUnreachable = "تعذّر الوصول إلى الوقت، نحاول مجدداً";

    Handle<Button> timerButton;
    Handle<Text> timeLabel;
    std::string StartTime, EndTime;
    int examNumber = 0;
    // Seconds of the day.
    double eventStartTime = 0, eventEndTime = 0, currentTime = 0;
    double tcounter = 0;  // milliseconds left in the running countdown
    std::string Timeformat;
    bool timerSet = false;
    bool countIsReady = false;   // counting down to the start
    bool countIsReady2 = false;  // counting down to the end

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void StartTimer(std::string startT, std::string endT, int examNumber);
    Routine CheckTime();
    void updateTime();
    void validateTime();
    void startCountdown();
    void startCountdown2();
    std::string GetRemainingTime(double ms);
    void enableButton(const std::string& text);
    void disableButton(const std::string& text);

    // "HH:MM:SS" or "HH:MM" as seconds of the day; -1 when it is not a time of day.
    static double ParseTimeSpan(const std::string& text);

private:
    void SetLabel(const std::string& text);
    std::string shown_;
};

}  // namespace qb
