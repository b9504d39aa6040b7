#pragma once

#include <filesystem>
#include <vector>

namespace synth {

// Writes mono WAV files from float samples in [-1, 1].
class WavWriter {
public:
    // 16-bit PCM.
    static void WritePcm16(const std::filesystem::path& file, const std::vector<float>& samples, int rate);
    // IMA ADPCM, 4 bits per sample, blocks of kBlockAlign bytes. The sample count
    // must be a multiple of kSamplesPerBlock so a loop ends exactly on a block.
    static void WriteImaAdpcm(const std::filesystem::path& file, const std::vector<float>& samples, int rate);

    static constexpr int kBlockAlign = 512;
    static constexpr int kSamplesPerBlock = (kBlockAlign - 4) * 2 + 1;  // 1017
};

}  // namespace synth
