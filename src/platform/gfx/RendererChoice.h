#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace qb {

// What the game learnt about this machine's OpenGL at an earlier start: that it draws on the CPU
// (Mesa's llvmpipe, a virtual X server). Finding that out means loading the GL driver and making
// a context, about half of a window's start; a start that remembers it opens SDL's software
// renderer at once. Only that verdict is kept, for a week, and only for the same video driver,
// display, GPU device nodes and GL driver folders: a new GPU or driver is tried with OpenGL again.
class RendererChoice {
public:
    static constexpr std::int64_t kKeepSeconds = 7 * 24 * 3600;

    // The verdict lives in `file` (empty: nothing is remembered); `now` is the wall clock in seconds.
    RendererChoice(std::filesystem::path file, std::int64_t now);

    // A verdict for this machine that is younger than a week says OpenGL draws on the CPU.
    bool KnownSoftware() const;
    // Notes that OpenGL turned out to draw on the CPU.
    void RememberSoftware() const;

    // What the verdict is tied to (call after SDL's video subsystem is up).
    static std::string Fingerprint();

private:
    std::filesystem::path file_;
    std::int64_t now_;
};

}  // namespace qb
