#pragma once

#include <filesystem>
#include <vector>

namespace synth {

// Writes mono Ogg Vorbis files from float samples in [-1, 1] (libvorbisenc, variable bit rate).
// The stream's serial number is fixed and the encoder has no clock or randomness in it, so the
// same samples always give the same bytes. Decoders trim the last page to the exact sample count,
// so a loop ends where it began.
class OggWriter {
public:
    // quality: libvorbis's -0.1 (smallest) .. 1.0 (best).
    static void Write(const std::filesystem::path& file, const std::vector<float>& samples, int rate, float quality);
};

}  // namespace synth
