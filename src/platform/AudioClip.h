#pragma once

#include <string>

struct Mix_Chunk;

namespace qb {

class AudioSystem;

// A sound known to AudioSystem, which owns it: its length comes from the file's header, and its
// samples are decoded only when it first plays through a device. Clips live as long as the audio
// system, so components may keep plain pointers to them.
class AudioClip {
public:
    AudioClip(std::string name, std::string file, double lengthSeconds)
        : name_(std::move(name)), file_(std::move(file)), length_(lengthSeconds) {}
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The asset path it was asked for.
    const std::string& name() const { return name_; }
    // The file it is read from.
    const std::string& file() const { return file_; }
    double length() const { return length_; }
    // The decoded samples; null until the clip first plays through a device.
    Mix_Chunk* chunk() const { return chunk_; }

private:
    friend class AudioSystem;
    std::string name_;
    std::string file_;
    double length_;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable bool failed_ = false;  // decoding was tried and failed
};

}  // namespace qb
