/*
 * Opens the lock file and tries once, without waiting, to lock it; the open descriptor is what
 * holds the lock until destruction.
 */
#include "platform/FolderLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qb {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        result_ = Result::Locked;
        return;
    }
    // errno must be read before close, which may overwrite it.
    result_ = errno == EWOULDBLOCK ? Result::Busy : Result::Failed;
    ::close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace qb
