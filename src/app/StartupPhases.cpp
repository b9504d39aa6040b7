/*
 * Keeps one process-wide record: a wall clock reading taken at MainEntered, and phase lengths
 * measured on the steady clock from one mark to the next. MainEntered has to come first, because a
 * negative mainWallUs_ makes End and Line do nothing.
 */
#include "app/StartupPhases.h"

#include <cstdio>
#include <cstdlib>

namespace qb {

StartupPhases& StartupPhases::Self() {
    static StartupPhases self;
    return self;
}

void StartupPhases::MainEntered() {
    StartupPhases& s = Self();
    const auto wall = std::chrono::system_clock::now().time_since_epoch();
    s.mainWallUs_ = std::chrono::duration_cast<std::chrono::microseconds>(wall).count();
    s.last_ = std::chrono::steady_clock::now();
    s.phases_.clear();
}

void StartupPhases::End(const char* name) {
    StartupPhases& s = Self();
    if (s.mainWallUs_ < 0) return;
    const auto now = std::chrono::steady_clock::now();
    // Only the pointer is stored, so `name` must outlive the record, as a string literal does.
    s.phases_.push_back({name, std::chrono::duration<double, std::milli>(now - s.last_).count()});
    s.last_ = now;
}

std::string StartupPhases::Line() {
    const StartupPhases& s = Self();
    if (s.mainWallUs_ < 0) return {};
    std::string line = "start-up: main at " + std::to_string(s.mainWallUs_) + " us";
    char buf[64];
    for (std::size_t i = 0; i < s.phases_.size(); ++i) {
        // The cut at 63 characters applies to one phase's piece, not to the whole line.
        std::snprintf(buf, sizeof buf, "%s%s %.2f ms", i ? ", " : "; ", s.phases_[i].name, s.phases_[i].ms);
        line += buf;
    }
    return line;
}

void StartupPhases::Report() {
    if (!std::getenv("QB_FIRST_FRAME_MARK")) return;
    const std::string line = Line();
    if (!line.empty()) std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace qb
