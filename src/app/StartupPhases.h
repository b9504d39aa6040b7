#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace qb {

// Times the steps of one start, from main() to the first frame shown. With QB_FIRST_FRAME_MARK set
// the game prints them once the first frame is up (bench/startup.sh takes the medians):
//   start-up: main at <wall clock us>; settings 0.31 ms, prefs 4.10 ms, ..., first frame 24.00 ms
class StartupPhases {
public:
    // Remembers the moment main() was entered; the first phase starts here.
    static void MainEntered();
    // Ends the phase running now under `name` and starts the next one.
    static void End(const char* name);
    // The line above, or an empty text before MainEntered.
    static std::string Line();
    // Prints the line to stderr when QB_FIRST_FRAME_MARK is set.
    static void Report();

private:
    struct Phase {
        const char* name;
        double ms;
    };
    static StartupPhases& Self();
    long long mainWallUs_ = -1;
    std::chrono::steady_clock::time_point last_{};
    std::vector<Phase> phases_;
};

}  // namespace qb
