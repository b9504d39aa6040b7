/*
 * Keeps a one-line note saying that OpenGL was found to draw on the CPU, tied to a fingerprint of
 * the display setup and the time of writing. RememberSoftware writes verdict, time and
 * fingerprint; KnownSoftware reads them back and compares against a fresh fingerprint, so both
 * need SDL's video driver to be chosen already. Failure to read or parse the note counts as no
 * verdict.
 */
#include "platform/gfx/RendererChoice.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/AtomicFile.h"

namespace qb {

namespace {
constexpr const char* kSoftware = "software";

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// When a folder last changed (a driver installed or removed), 0 when it is missing.
long long ChangedAt(const char* dir) {
    struct stat st {};
    return ::stat(dir, &st) == 0 ? static_cast<long long>(st.st_mtime) : 0;
}
}  // namespace

RendererChoice::RendererChoice(std::filesystem::path file, std::int64_t now) : file_(std::move(file)), now_(now) {}

std::string RendererChoice::Fingerprint() {
    std::ostringstream out;
    const char* driver = SDL_GetCurrentVideoDriver();
    out << (driver ? driver : "") << '|' << Env("DISPLAY") << '|' << Env("WAYLAND_DISPLAY") << '|';
    std::vector<std::string> nodes;
    std::error_code ec;
    // With the error code, a missing folder yields an empty list instead of an exception.
    // Directory order is unspecified, so the names are sorted to make equal machines compare
    // equal.
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) nodes.push_back(e.path().filename());
    std::sort(nodes.begin(), nodes.end());
    for (const std::string& n : nodes) out << n << ',';
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib/dri",
                            "/usr/lib64/dri", "/usr/share/glvnd/egl_vendor.d"})
        out << '|' << ChangedAt(dir);
    return out.str();
}

bool RendererChoice::KnownSoftware() const {
    if (file_.empty()) return false;
    std::vector<std::uint8_t> bytes;
    if (AtomicFile::Read(file_, bytes) != AtomicFile::ReadStatus::Ok) return false;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string verdict, fingerprint;
    long long at = 0;
    if (!(in >> verdict >> at) || verdict != kSoftware) return false;
    in.get();  // the space before the fingerprint, which may hold spaces itself
    std::getline(in, fingerprint);
    // A time later than now, as after the clock was set back, is refused, and so is an age of
    // exactly 604800 seconds.
    return at <= now_ && now_ - at < kKeepSeconds && fingerprint == Fingerprint();
}

void RendererChoice::RememberSoftware() const {
    if (file_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    const std::string text = std::string(kSoftware) + ' ' + std::to_string(now_) + ' ' + Fingerprint() + '\n';
    // A folder that could not be created shows up here as a failed write, which is only logged.
    if (!AtomicFile::Write(file_, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}))
        SDL_Log("Display: cannot note the renderer choice in %s", file_.c_str());
}

}  // namespace qb
