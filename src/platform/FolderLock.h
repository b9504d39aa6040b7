#pragma once

#include <filesystem>

namespace qb {

// An exclusive advisory lock on a folder, held for the object's life (flock on a ".lock" file in
// it). Two copies of the game on one data folder would each overwrite the other's progress; the
// second one finds the lock taken and stops. The kernel drops the lock when the process dies.
class FolderLock {
public:
    enum class Result { Locked, Busy, Failed };
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    Result result() const { return result_; }

    static constexpr const char* kFileName = ".lock";

private:
    int fd_ = -1;
    Result result_ = Result::Failed;
};

}  // namespace qb
