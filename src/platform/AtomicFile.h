#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

namespace qb {

// Whole-file replacement that a crash cannot tear: the bytes go to a temporary file next to the
// target, which is flushed to disk, renamed over the target, and the folder flushed too. After a
// crash at any point the target holds either its old bytes or its new bytes.
class AtomicFile {
public:
    enum class Step { OpenTemp, WriteHalf, WriteRest, SyncTemp, Rename, SyncFolder };
    // Called before each step; returning false stops the write right there, leaving the files as a
    // process killed at that moment would (tests use it to simulate crashes).
    using FaultHook = std::function<bool(Step)>;

    static bool Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

    enum class ReadStatus { Ok, Missing, Failed };
    static ReadStatus Read(const std::filesystem::path& file, std::vector<std::uint8_t>& out);

    static std::filesystem::path TempPath(const std::filesystem::path& target);

    static void SetFaultHookForTesting(FaultHook hook);
};

}  // namespace qb
