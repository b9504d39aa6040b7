#pragma once
#include <string>

#include "platform/Signal.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace qb {

// Fetches the date and time of day from the game server's time script ("2026-12-24/13:05:09") and
// keeps them as text. A clock moved with --clock-offset moves what it is told too. A failed fetch
// leaves the last time in place.
class TimeManager : public Component {
public:
    static inline Handle<TimeManager> sharedInstance;

    std::string url;  // empty: the server's time script from the settings
    long timeoutSeconds = 10;
    std::string timeData;
    std::string currentDate;
    std::string currentTime;
    // Whether the last fetch ended with a usable time, and whether one is running.
    bool lastFetchOk = false;
    bool fetching = false;
    Signal<bool> onFetched;

    void Awake() override;
    void OnDestroy() override;

    void StartScene();
    Routine getTime();
    const std::string& getCurrentDateNow() const { return currentDate; }
    const std::string& getCurrentTimeNow() const { return currentTime; }

    // Takes a response text apart: date before the first "/", time of day after it (moved by
    // `offsetSeconds`). False, changing nothing, when there is no piece after the "/".
    bool Apply(const std::string& text, double offsetSeconds);
};

}  // namespace qb
