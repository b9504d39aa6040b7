/*
 * Exercises AudioSystem and AudioSource: how long voices live, how fades and mute change their
 * volume, and what happens to clips that can't be loaded. The fixture tests have no device and
 * step a simulated clock with Frames, while the device tests pick an SDL driver through the
 * environment before they build a system of their own. Volumes are checked both as reported when a
 * voice starts and as they stand later.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AudioFixture.h"
#include "platform/AudioSource.h"

namespace qb::test {
namespace {

using AudioSystemTest = AudioTest;

TEST_F(AudioSystemTest, VoicesRunTheirLengthAndLoopsKeepGoing) {
    const AudioClip* shot = Clip("shot", 0.25);
    const AudioClip* track = Clip("track", 0.5);
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(shot->length(), 0.25, 1e-3);
    EXPECT_EQ(audio->LoadClip("audio/shot.wav"), shot);  // loaded once

    const VoiceId a = audio->Play(shot, 1.0f);
    const VoiceId b = audio->Play(shot, 0.5f);  // mixes with a, does not cut it
    const VoiceId m = audio->Play(track, 1.0f, true);
    EXPECT_TRUE(audio->IsPlaying(a) && audio->IsPlaying(b) && audio->IsPlaying(m));
    Frames(14);  // 0.233 s
    EXPECT_TRUE(audio->IsPlaying(a));
    Frames(2);  // 0.267 s
    EXPECT_FALSE(audio->IsPlaying(a));
    EXPECT_FALSE(audio->IsPlaying(b));
    Frames(60);
    EXPECT_TRUE(audio->IsPlaying(m));
    // 76 frames are 1.267 s, so the 0.5 s track is in its third pass at about 0.267 s: the
    // position wraps and doesn't grow with the playing time.
    EXPECT_LT(audio->Position(m), 0.5);
}

TEST_F(AudioSystemTest, FadesRampTheVolumeAndFadeOutEndsTheVoice) {
    const AudioClip* track = Clip("track", 2.0);
    const VoiceId v = audio->Play(track, 0.8f, true, 0.5);
    EXPECT_FLOAT_EQ(audio->EffectiveVolume(v), 0.0f);
    Frames(15);
    // Halfway through the 0.5 s fade (15 frames are 0.25 s) the volume is half of 0.8. The ramp
    // leads to the requested volume, not to 1.
    EXPECT_NEAR(audio->EffectiveVolume(v), 0.4f, 0.02f);
    Frames(30);
    EXPECT_FLOAT_EQ(audio->EffectiveVolume(v), 0.8f);
    audio->Stop(v, 1.0);
    Frames(30);
    // A voice that is fading out still counts as playing until the fade ends.
    EXPECT_TRUE(audio->IsPlaying(v));
    EXPECT_NEAR(audio->EffectiveVolume(v), 0.4f, 0.02f);
    // That makes 61 frames since the stop, just over the 1 s fade, so rounding in the frame times
    // can't leave the voice alive.
    Frames(31);
    EXPECT_FALSE(audio->IsPlaying(v));
}

TEST_F(AudioSystemTest, MissingOrBrokenClipsAreNullAndLogged) {
    std::vector<std::string> lines;
    auto previous = Log::SetSink([&](Log::Level, std::string_view m) { lines.emplace_back(m); });
    EXPECT_EQ(audio->LoadClip("audio/none.wav"), nullptr);
    // Id 0 means no voice. This call logs nothing: the three lines counted below belong to the
    // three failed loads.
    EXPECT_EQ(audio->Play(nullptr, 1.0f), 0u);
    EXPECT_FALSE(audio->IsPlaying(0));
    // Files cut short or not sound at all: their headers say so, nothing is decoded.
    std::ofstream(dir / "audio" / "cut.ogg", std::ios::binary) << std::string("OggS\0\2", 6) << std::string(40, '\0');
    std::ofstream(dir / "audio" / "text.wav") << "RIFF....WAVEnot a sound file at all, just words";
    EXPECT_EQ(audio->LoadClip("audio/cut.ogg"), nullptr);
    EXPECT_EQ(audio->LoadClip("audio/text.wav"), nullptr);
    Log::SetSink(previous);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("audio/none.wav"), std::string::npos);
    EXPECT_NE(lines[1].find("audio/cut.ogg"), std::string::npos);
}

TEST(AudioSystemDevice, DummyDriverRunsSilentWithoutErrors) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> lines;
    auto previous = Log::SetSink([&](Log::Level level, std::string_view m) {
        if (level != Log::Level::Info) lines.emplace_back(m);
    });
    {
        AudioSystem::Options o;
        o.assetsDir = QB_SOURCE_ASSETS;
        AudioSystem audio(o);
        EXPECT_FALSE(audio.HasDevice());
        EXPECT_EQ(AudioSystem::Current(), &audio);
    }
    // Restored after the block has ended, so warnings from the destructor are caught too.
    Log::SetSink(previous);
    EXPECT_TRUE(lines.empty());
}

TEST_F(AudioSystemTest, SourceVolumeAndMuteReachPlayingVoices) {
    const AudioClip* shot = Clip("shot", 1.0);
    GameObject* obj = engine->CreateObject("src");
    auto* source = obj->AddComponent<AudioSource>();
    Frames(1);
    source->SetVolume(0.5f);
    source->PlayOneShot(shot, 0.5f);
    source->PlayOneShot(shot);
    EXPECT_EQ(source->ActiveVoices(), 2);
    ASSERT_EQ(played.size(), 2u);
    // Source volume times the call's own scale: 0.5 * 0.5 here, 0.5 * 1 for the second shot.
    EXPECT_FLOAT_EQ(played[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(played[1].volume, 0.5f);

    source->SetMute(true);
    source->clip = shot;
    source->Play();  // a call made while muted still starts the voice, silently
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(audio->EffectiveVolume(source->mainVoice()), 0.0f);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(audio->EffectiveVolume(source->mainVoice()), 0.5f);

    obj->SetActive(false);  // a disabled source falls silent
    EXPECT_EQ(source->ActiveVoices(), 0);
    // The voices are gone from the system itself, not merely forgotten by the source.
    EXPECT_EQ(audio->VoiceCount(), 0u);
}

}  // namespace
}  // namespace qb::test

namespace qb::test {
namespace {

// SDL's "disk" driver is a real output device that writes to a file: the mixer
// path (open, decode Ogg Vorbis on first play, play, volume, halt) runs for real.
TEST(AudioSystemDevice, PlaysThroughTheMixerOnARealDriver) {
    const std::string out = (std::filesystem::temp_directory_path() / "qb-audio-disk.raw").string();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    {
        AudioSystem::Options o;
        o.assetsDir = QB_SOURCE_ASSETS;
        o.frequency = 22050;
        AudioSystem audio(o);
        if (!audio.HasDevice()) GTEST_SKIP() << "no disk audio driver in this SDL build";
        const AudioClip* fx = audio.LoadClip("audio/sfx/Match.wav");  // the same sound, shipped as Ogg
        const AudioClip* track = audio.LoadClip("audio/music/Menu");  // extension found by itself
        ASSERT_NE(fx, nullptr);
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(fx->chunk(), nullptr) << "decoded before it plays";
        EXPECT_NEAR(track->length(), 23.6, 0.1);
        const VoiceId a = audio.Play(fx, 0.5f);
        ASSERT_NE(fx->chunk(), nullptr);
        // Decoding goes clip by clip: playing fx has left the track undecoded.
        EXPECT_EQ(track->chunk(), nullptr);
        const VoiceId m = audio.Play(track, 1.0f, true, 0.2);
        EXPECT_TRUE(audio.IsPlaying(a));
        audio.Update(0.1);
        audio.SetVolume(m, 0.3f);
        audio.Stop(m, 0.1);
        // Time is passed by hand: 0.2 s covers the 0.1 s fade-out, so the voice ends without any
        // real waiting.
        audio.Update(0.2);
        EXPECT_FALSE(audio.IsPlaying(m));
        audio.StopAll();
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::remove(out);
}

}  // namespace
}  // namespace qb::test
