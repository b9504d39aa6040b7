/*
 * Runs one daily event's button and label from the server's time of day. StartTimer stores the
 * window and starts CheckTime, which retries until a usable time arrives and then sets timerSet.
 * The next Update lets validateTime choose a countdown to the start or the end, or declare the
 * event over. Each countdown runs on frame time and, at zero, starts CheckTime again, so the next
 * state is chosen from a fresh server time.
 */
#include "rewards/DailyEventTimer.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/CurrencyHandler.h"
#include "rewards/TimeManager.h"
#include "ui/CExtension.h"

namespace qb {

void DailyEventTimer::Awake() {
    if (!instance) instance = this;
}

void DailyEventTimer::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

double DailyEventTimer::ParseTimeSpan(const std::string& text) {
    int h = 0, m = 0, s = 0;
    char c1 = 0, c2 = 0;
    const int n = std::sscanf(text.c_str(), "%d%c%d%c%d", &h, &c1, &m, &c2, &s);
    // "09:30" fills three fields and gives 34200; "12:30:15" fills five and gives 45015. Four
    // fields means a separator with no seconds after it, as in "09:30:", and is refused.
    if (n < 3 || c1 != ':' || (n == 5 && c2 != ':') || n == 4) return -1;
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return -1;
    return h * 3600.0 + m * 60.0 + s;
}

void DailyEventTimer::StartTimer(std::string startT, std::string endT, int number) {
    StartTime = std::move(startT);
    EndTime = std::move(endT);
    examNumber = number;
    eventStartTime = ParseTimeSpan(StartTime);
    eventEndTime = ParseTimeSpan(EndTime);
    // Clears what an earlier window left behind, so Update stays idle until the new CheckTime
    // finishes; the old routine is stopped so that it cannot set timerSet.
    timerSet = countIsReady = countIsReady2 = false;
    StopAllRoutines();
    StartRoutine(CheckTime());
}

void DailyEventTimer::SetLabel(const std::string& text) {
    // Callers pass their text every frame, so the label is only touched when the text changes,
    // about once a second in a countdown.
    if (text == shown_) return;
    shown_ = text;
    if (Text* t = timeLabel.get()) CExtension::SetText(t, text);
}

Routine DailyEventTimer::CheckTime() {
    SetLabel(kChecking);
    TimeManager* time = TimeManager::sharedInstance.get();
    if (!time) time = gameObject()->AddComponent<TimeManager>();
    Handle<TimeManager> fetcher(time);
    for (;;) {
        if (TimeManager* t = fetcher.get()) {
            t->StartScene();
            // The handle is looked up on each poll, so the wait also ends if the TimeManager is
            // destroyed during a fetch.
            co_await WaitUntil([fetcher] {
                const TimeManager* f = fetcher.get();
                return !f || !f->fetching;
            });
        }
        const TimeManager* t = fetcher.get();
        if (t && t->lastFetchOk && ParseTimeSpan(t->currentTime) >= 0) break;
        SetLabel(kUnreachable);
        co_await WaitRealtime(kRetrySeconds);
        SetLabel(kChecking);
        if (!fetcher)
            fetcher = TimeManager::sharedInstance.get() ? TimeManager::sharedInstance.get()
                                                        : gameObject()->AddComponent<TimeManager>();
    }
    updateTime();
}

void DailyEventTimer::updateTime() {
    if (const TimeManager* t = TimeManager::sharedInstance.get()) currentTime = ParseTimeSpan(t->currentTime);
    timerSet = true;
}

void DailyEventTimer::validateTime() {
    if (eventStartTime < 0 || eventEndTime < 0) {
        disableButton("Event is over, comeback tomorrow");
        return;
    }
    // Both ends are inclusive, and the window must lie within one day. For 09:00 to 10:00 (32400
    // to 36000) at 35000, 1000 seconds remain, so tcounter is 1000000. An event already taken
    // falls through to the branches below.
    if (currentTime >= eventStartTime && currentTime <= eventEndTime &&
        examNumber != CurrencyHandler::GetUserlastUserExamNumber()) {
        tcounter = (eventEndTime - currentTime) * 1000.0;
        countIsReady2 = true;
    } else if (currentTime < eventStartTime) {
        tcounter = (eventStartTime - currentTime) * 1000.0;
        countIsReady = true;
    } else {
        // timerSet stays true here, so this branch repeats every frame until StartTimer is called
        // again.
        disableButton("Event is over, comeback tomorrow");
    }
}

void DailyEventTimer::startCountdown() {
    // Stops validateTime from resetting tcounter from the old currentTime on the next frame.
    timerSet = false;
    tcounter -= static_cast<double>(Engine::Get().time().deltaTime) * 1000.0;
    disableButton("Starting Soon : " + GetRemainingTime(tcounter));
    if (tcounter <= 0) {
        countIsReady = false;
        StartRoutine(CheckTime());
    }
}

void DailyEventTimer::startCountdown2() {
    timerSet = false;
    tcounter -= static_cast<double>(Engine::Get().time().deltaTime) * 1000.0;
    enableButton("Event Started! Time Remaining : " + GetRemainingTime(tcounter));
    if (tcounter <= 0) {
        countIsReady2 = false;
        StartRoutine(CheckTime());
    }
}

void DailyEventTimer::Update() {
    if (timerSet) validateTime();
    if (countIsReady) startCountdown();
    if (countIsReady2) startCountdown2();
}

std::string DailyEventTimer::GetRemainingTime(double ms) {
    // Part seconds are cut off: 3725500 ms shows as 01:02:05. Zero or less shows as 00:00:00.
    const long long total = ms > 0 ? static_cast<long long>(ms / 1000.0) : 0;  // whole seconds, days dropped
    const int h = static_cast<int>(total / 3600 % 24), m = static_cast<int>(total / 60 % 60),
              s = static_cast<int>(total % 60);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
    Timeformat = buf;
    return Timeformat;
}

void DailyEventTimer::enableButton(const std::string& text) {
    if (Button* b = timerButton.get(); b && !b->interactable) b->interactable = true;
    SetLabel(text);
}

void DailyEventTimer::disableButton(const std::string& text) {
    if (Button* b = timerButton.get(); b && b->interactable) b->interactable = false;
    SetLabel(text);
}

}  // namespace qb
