/*
 * Replaces and reads whole files through POSIX calls. A write fills a temporary file beside the
 * target, flushes and closes it, renames it over the target and then flushes the folder. The hook
 * is asked before each step and shared by all writes, so a test can stop one midway.
 */
#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/CrashPoint.h"
#include "platform/Log.h"

namespace qb {

namespace {

// A function-local static is built on first use, so the hook can be set even while other statics
// are being initialised.
AtomicFile::FaultHook& Hook() {
    static AtomicFile::FaultHook hook;
    return hook;
}

bool Proceed(AtomicFile::Step step) { return !Hook() || Hook()(step); }

// write may take fewer bytes than asked, so the loop advances by what was taken: of 10 bytes with
// 4 taken, 6 remain. An interrupted call is retried.
bool WriteAll(int fd, const std::uint8_t* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current directory.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) == 0) CrashPoint::AfterDurableWrite("fsync folder " + folder.string());
    ::close(fd);
}

// Creates the temporary file afresh, never through a link someone planted under its name: a stale
// temporary file (or link) left by a crash is removed first, and the name must not exist on open.
int OpenTemp(const std::filesystem::path& temp) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), kFlags, 0600);
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0) fd = ::open(temp.c_str(), kFlags, 0600);
    return fd;
}

}  // namespace

// The suffix is appended, so "a.dat" and "a.txt" get different temporary files. Staying in the
// target's folder matters because rename cannot cross filesystems.
std::filesystem::path AtomicFile::TempPath(const std::filesystem::path& target) { return target.string() + ".tmp"; }

void AtomicFile::SetFaultHookForTesting(FaultHook hook) { Hook() = std::move(hook); }

bool AtomicFile::Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path temp = TempPath(target);
    if (!Proceed(Step::OpenTemp)) return false;
    const int fd = OpenTemp(temp);
    if (fd < 0) {
        Log::Error("Cannot write " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    // Two writes let the hook stop between them; 5 bytes are split into 2 and 3.
    const std::size_t half = bytes.size() / 2;
    bool ok = Proceed(Step::WriteHalf) && WriteAll(fd, bytes.data(), half);
    ok = ok && Proceed(Step::WriteRest) && WriteAll(fd, bytes.data() + half, bytes.size() - half);
    // The data must be on disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    ok = ok && Proceed(Step::SyncTemp) && ::fsync(fd) == 0;
    if (ok) CrashPoint::AfterDurableWrite("fsync " + temp.string());
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        if (!Hook()) {  // a real failure: don't leave a partial temp file behind
            Log::Error("Cannot write " + temp.string() + ": " + std::strerror(errno));
            ::unlink(temp.c_str());
        }
        return false;
    }
    if (!Proceed(Step::Rename)) return false;
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        Log::Error("Cannot replace " + target.string() + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    CrashPoint::AfterDurableWrite("rename " + target.string());
    if (!Proceed(Step::SyncFolder)) return true;  // renamed: the new bytes are in place
    SyncFolder(target.parent_path());
    return true;
}

AtomicFile::ReadStatus AtomicFile::Read(const std::filesystem::path& file, std::vector<std::uint8_t>& out) {
    out.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > (64 << 20)) {
        ::close(fd);
        return ReadStatus::Failed;
    }
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t r = ::read(fd, out.data() + got, out.size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    ::close(fd);
    // Fewer bytes than fstat reported is a failure. The buffer keeps its full size then, so use it
    // only on Ok.
    if (got != out.size()) return ReadStatus::Failed;
    return ReadStatus::Ok;
}

}  // namespace qb
