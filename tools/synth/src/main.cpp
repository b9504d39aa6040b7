// qb-synth: writes the game's sound effects and music loops as mono 22050 Hz Ogg Vorbis into
// the given folder:
//   <out>/sfx/<effect>.ogg   <out>/music/<track>.ogg
#include <cstdio>
#include <exception>
#include <filesystem>

#include "Dsp.h"
#include "Effects.h"
#include "OggWriter.h"
#include "Tracks.h"

namespace {
// Vorbis quality: effects are short and have sharp attacks; the music is soft and long.
constexpr float kEffectQuality = 0.4f;
constexpr float kMusicQuality = 0.1f;
}  // namespace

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
            synth::OggWriter::Write(out / "sfx" / (clip.name + ".ogg"), clip.samples, synth::kRate, kEffectQuality);
            std::printf("sfx   %-20s %6.2f s  loudest 100 ms %6.1f dB  peak %5.1f dB\n", clip.name.c_str(),
                        static_cast<double>(clip.samples.size()) / synth::kRate, synth::ShortTermDb(clip.samples),
                        synth::PeakDb(clip.samples));
        }
        for (const auto& clip : synth::MakeTracks()) {
            synth::OggWriter::Write(out / "music" / (clip.name + ".ogg"), clip.samples, synth::kRate, kMusicQuality);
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
