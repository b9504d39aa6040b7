// qb-synth: writes the game's sound effects (16-bit PCM) and music loops (IMA
// ADPCM), mono 22050 Hz, into the given folder:
//   <out>/sfx/<effect>.wav   <out>/music/<track>.wav
#include <cstdio>
#include <exception>
#include <filesystem>

#include "Dsp.h"
#include "Effects.h"
#include "Tracks.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder, e.g. assets/audio>\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path out = argv[1];
        std::filesystem::create_directories(out / "sfx");
        std::filesystem::create_directories(out / "music");
        for (const auto& clip : synth::MakeEffects()) {
            synth::WavWriter::WritePcm16(out / "sfx" / (clip.name + ".wav"), clip.samples, synth::kRate);
            std::printf("sfx   %-20s %6.2f s  loudest 100 ms %6.1f dB  peak %5.1f dB\n", clip.name.c_str(),
                        static_cast<double>(clip.samples.size()) / synth::kRate, synth::ShortTermDb(clip.samples),
                        synth::PeakDb(clip.samples));
        }
        for (const auto& clip : synth::MakeTracks()) {
            synth::WavWriter::WriteImaAdpcm(out / "music" / (clip.name + ".wav"), clip.samples, synth::kRate);
            std::printf("music %-20s %6.2f s  rms %6.1f dB  peak %5.1f dB\n", clip.name.c_str(),
                        static_cast<double>(clip.samples.size()) / synth::kRate, synth::RmsDb(clip.samples),
                        synth::PeakDb(clip.samples));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qb-synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
