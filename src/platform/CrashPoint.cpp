/*
 * Counts durable writes in one process-wide state, and kills the process once the count reaches a
 * threshold set from the environment or by a test.
 */
#include "platform/CrashPoint.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace qb {

namespace {

struct State {
    int count = 0;
    int killAt = 0;
    bool trace = false;
};

// Gives 0, which means off, unless the whole text is a number from 1 to 999999999: "12" gives 12,
// while "12x" and "-3" give 0.
int EnvInt(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return 0;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return (end && *end == '\0' && n > 0 && n < 1000000000) ? static_cast<int>(n) : 0;
}

State& Shared() {
    static State s = [] {
        State st;
        st.killAt = EnvInt("QB_CRASH_AFTER_WRITES");
        st.trace = EnvInt("QB_TRACE_WRITES") > 0;
        return st;
    }();
    return s;
}

}  // namespace

void CrashPoint::AfterDurableWrite(std::string_view what) {
    State& s = Shared();
    ++s.count;
    if (s.trace) std::fprintf(stderr, "durable write %d: %.*s\n", s.count, static_cast<int>(what.size()), what.data());
    if (s.killAt > 0 && s.count >= s.killAt) {
        std::fprintf(stderr, "killed after durable write %d (%.*s)\n", s.count, static_cast<int>(what.size()),
                     what.data());
        std::fflush(stderr);
        ::kill(::getpid(), SIGKILL);
        ::_exit(137);  // not reached
    }
}

int CrashPoint::Count() { return Shared().count; }

void CrashPoint::ArmForTesting(int n) {
    State& s = Shared();
    // The threshold is a total, not a remainder: after 7 writes, n = 3 sets it to 10.
    s.killAt = n > 0 ? s.count + n : 0;
}

}  // namespace qb
