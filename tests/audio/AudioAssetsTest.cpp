/*
 * Checks the shipped sounds by decoding them from the source tree and measuring length, peak,
 * loudness, pitch and, for music, how well the end meets the start. Decode turns a file into a
 * Decoded, whose helpers do the measuring, and compares the decoded length with what AudioFileInfo
 * reports. The remaining tests look at the size on disk, at loading through an AudioSystem without
 * a device, and at the length lookup on a padded copy.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/AudioFileInfo.h"
#include "platform/AudioSystem.h"
#include "ui/AudioAssets.h"

namespace qb {
namespace {

struct Decoded {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
    double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
    // Full scale is 1.0 and gives 0 dB, so a peak of 0.5 gives about -6 dB. The 1e-6 floor makes
    // silence -120 dB instead of a logarithm of zero.
    double PeakDb() const {
        float p = 0;
        for (float s : samples) p = std::max(p, std::fabs(s));
        return 20 * std::log10(std::max(p, 1e-6f));
    }
    // Mean power of the loudest stretch, found with a running sum of squares so that each sample
    // is added once and removed at most once. At 22050 Hz the default window is 2205 samples.
    double LoudestDb(double window = 0.1) const {
        const size_t n = static_cast<size_t>(window * rate);
        double sum = 0, best = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
            // From index n on, the sample that falls out of the window is taken off, which leaves
            // the last n samples.
            if (i >= n) sum -= static_cast<double>(samples[i - n]) * samples[i - n];
            best = std::max(best, sum);
        }
        // A clip shorter than the window is averaged over its own length. Power takes a factor of
        // 10 where PeakDb's amplitude takes 20.
        return 10 * std::log10(std::max(best / static_cast<double>(std::min(n, samples.size())), 1e-12));
    }
};

// Decodes an Ogg Vorbis file with libvorbisfile.
Decoded Decode(const std::string& assetPath) {
    Decoded d;
    const std::string file = std::string(QB_SOURCE_ASSETS) + "/" + assetPath;
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) {
        ADD_FAILURE() << assetPath << ": not an Ogg Vorbis file";
        return d;
    }
    const vorbis_info* vi = ov_info(&vf, -1);
    d.rate = static_cast<int>(vi->rate);
    d.channels = vi->channels;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0) break;
        // Keeping the first channel alone makes samples.size() a count of frames, which seconds()
        // depends on. The copy is needed because pcm points into the decoder's own buffers.
        d.samples.insert(d.samples.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    // What the game knows of it without decoding.
    EXPECT_NEAR(AudioFileInfo::Seconds(file), d.seconds(), 1e-4) << assetPath;
    return d;
}

TEST(AudioAssets, EveryEffectIsAShortDistinctAudibleClip) {
    std::vector<std::string> paths = {AudioAssets::ButtonClipPath(Sound::Button::Default)};
    for (int i = 0; i < Sound::kOthersCount; ++i)
        paths.push_back(AudioAssets::OtherClipPath(static_cast<Sound::Others>(i)));
    std::set<size_t> sizes;
    for (const auto& p : paths) {
        const Decoded d = Decode(p);
        EXPECT_EQ(d.channels, 1) << p;
        EXPECT_EQ(d.rate, 22050) << p;
        EXPECT_GT(d.seconds(), 0.03) << p;
        EXPECT_LT(d.seconds(), 4.0) << p;
        EXPECT_LT(d.PeakDb(), -0.5) << p << " clips";
        EXPECT_GT(d.LoudestDb(), -24.0) << p << " too quiet";
        EXPECT_LT(d.LoudestDb(), -12.0) << p << " too loud";
        sizes.insert(d.samples.size());
    }
    // No two clips are copies of each other (lengths differ for all but a few).
    EXPECT_GT(sizes.size(), paths.size() - 8);
}

TEST(AudioAssets, EveryTrackIsAQuietLoopOfTwentyToFortySeconds) {
    for (int i = 1; i < Music::kTypeCount; ++i) {
        const std::string p = AudioAssets::MusicClipPath(static_cast<Music::Type>(i));
        const Decoded d = Decode(p);
        EXPECT_EQ(d.channels, 1) << p;
        EXPECT_GE(d.seconds(), 20.0) << p;
        EXPECT_LE(d.seconds(), 40.0) << p;
        EXPECT_LT(d.PeakDb(), -2.0) << p;
        EXPECT_GT(d.LoudestDb(1.0), -24.0) << p;
        // Seamless: the jump from the last sample to the first is no bigger than the
        // steps between neighbouring samples inside the track.
        ASSERT_GT(d.samples.size(), 2u);
        std::vector<float> steps;
        for (size_t k = 1; k < d.samples.size(); ++k) steps.push_back(std::fabs(d.samples[k] - d.samples[k - 1]));
        // Finds the step at the 99.9 % point without a full sort: of 500000 steps, index 499500 is
        // chosen and 499 lie after it. A few sharp attacks therefore can't raise the limit for the
        // loop seam.
        std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000),
                         steps.end());
        const float typical = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::fabs(d.samples.back() - d.samples.front()), typical) << p;
    }
    EXPECT_EQ(AudioAssets::MusicClipPath(Music::Type::None), "");
}

// The note a drawn word plays for each further letter climbs: each clip's pitch (upward zero
// crossings per second over its loud part) is above the one before.
TEST(AudioAssets, ConnectNotesRiseLetterByLetter) {
    double previous = 0;
    for (int k = 1; k <= 10; ++k) {
        const std::string p = "audio/sfx/connect_" + std::to_string(k) + ".ogg";
        const Decoded d = Decode(p);
        ASSERT_GT(d.samples.size(), 2000u) << p;
        int crossings = 0;
        const size_t n = std::min<size_t>(d.samples.size(), static_cast<size_t>(d.rate * 0.1));
        // A step from negative to non-negative happens once per cycle of a plain tone: 44 of them
        // in 2205 samples at 22050 Hz make 440 Hz.
        for (size_t i = 1; i < n; ++i) crossings += d.samples[i - 1] < 0 && d.samples[i] >= 0;
        const double hz = crossings / (static_cast<double>(n) / d.rate);
        // After 440 Hz the next note must pass 453.2 Hz, a margin well under a semitone (about 6
        // %). The first note is compared with 0.
        EXPECT_GT(hz, previous * 1.03) << p << " should sound higher than the letter before";
        EXPECT_GT(d.LoudestDb(), -24.0) << p;
        previous = hz;
    }
}

TEST(AudioAssets, AllAudioStaysSmall) {
    std::uintmax_t total = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(QB_SOURCE_ASSETS) + "/audio"))
        if (e.is_regular_file()) total += e.file_size();
    EXPECT_LT(total, 6u * 1024 * 1024);
}

TEST(AudioAssets, PlayersGetEveryClip) {
    AudioSystem::Options o;
    o.assetsDir = QB_SOURCE_ASSETS;
    o.openDevice = false;
    AudioSystem audio(o);
    Sound sound;
    Music music;
    AudioAssets::LoadClips(sound, audio);
    AudioAssets::LoadClips(music, audio);
    ASSERT_EQ(sound.otherClips.size(), static_cast<size_t>(Sound::kOthersCount));
    for (auto* c : sound.otherClips) EXPECT_NE(c, nullptr);
    EXPECT_NE(sound.buttonClips.at(0), nullptr);
    ASSERT_EQ(music.musicClips.size(), static_cast<size_t>(Music::kTypeCount));
    for (int i = 1; i < Music::kTypeCount; ++i) EXPECT_GT(music.musicClips[static_cast<size_t>(i)]->length(), 20.0);
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

// A stream whose last page lies further from the end than the first look reaches (bytes after
// it) still has its length found.
TEST(AudioAssets, TheLengthIsFoundBehindTrailingBytes) {
    const std::filesystem::path shipped = std::filesystem::path(QB_SOURCE_ASSETS) / "audio/music/Menu.ogg";
    const std::filesystem::path padded =
        std::filesystem::temp_directory_path() / ("qb-padded-" + std::to_string(::getpid()) + ".ogg");
    std::filesystem::copy_file(shipped, padded, std::filesystem::copy_options::overwrite_existing);
    // The temporary stream closes at the end of this statement, so the zeros are written out
    // before the length is read.
    std::ofstream(padded, std::ios::binary | std::ios::app) << std::string(20000, '\0');
    const double seconds = AudioFileInfo::Seconds(shipped);
    // Rules out a pass in which both lookups fail with the same value, such as 0.
    EXPECT_GT(seconds, 1.0);
    EXPECT_DOUBLE_EQ(AudioFileInfo::Seconds(padded), seconds);
    std::filesystem::remove(padded);
}

}  // namespace
}  // namespace qb
