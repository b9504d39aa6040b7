#pragma once

#include <string>

struct Mix_Chunk;

namespace qb {

// A decoded sound loaded by AudioSystem, which owns it. Clips live as long as the
// audio system, so components may keep plain pointers to them.
class AudioClip {
public:
    AudioClip(std::string name, double lengthSeconds, Mix_Chunk* chunk)
        : name_(std::move(name)), length_(lengthSeconds), chunk_(chunk) {}
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The asset path it was loaded from.
    const std::string& name() const { return name_; }
    double length() const { return length_; }
    // Null when the system runs without a device.
    Mix_Chunk* chunk() const { return chunk_; }

private:
    std::string name_;
    double length_;
    Mix_Chunk* chunk_;
};

}  // namespace qb
