#pragma once

#include <string_view>

namespace qb {

// A test aid for crash-consistency checks. Every durable write the game makes (a file renamed into
// place, an fsync or fdatasync, a preference database commit) reports itself here. With
// QB_CRASH_AFTER_WRITES=N in the environment the process kills itself with SIGKILL right after its
// Nth durable write, leaving the disk exactly as a power cut or a killed app would at that moment.
// With QB_TRACE_WRITES=1 every durable write is listed on standard error ("durable write N: what",
// with the file it touched).
// Without either variable this costs one counter increment per write.
class CrashPoint {
public:
    static void AfterDurableWrite(std::string_view what);
    // Durable writes made by this process so far.
    static int Count();
    // Kill after the Nth write from now on (0: never); tests in the same process use it.
    static void ArmForTesting(int n);
};

}  // namespace qb
