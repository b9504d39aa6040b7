#pragma once

#include <filesystem>

namespace qb {

// What the header of a sound file tells without decoding it: its length. Ogg Vorbis (from the
// stream's sample rate and its last page's sample position) and WAV (PCM by its data size, IMA
// ADPCM by its sample count).
class AudioFileInfo {
public:
    // Seconds of sound in the file; negative when it is not a file of those kinds or is broken.
    static double Seconds(const std::filesystem::path& file);
};

}  // namespace qb
