/*
 * Gives the audio tests a world without display or sound device, where time passes through Frames.
 * SetUp builds the preference store, engine and audio system over one temporary folder, and Clip
 * puts a generated WAV there and loads it. Voices that start are noted in played, so a test can
 * check what was heard, how loud and whether it loops.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/AudioSystem.h"
#include "platform/Log.h"
#include "platform/PreferenceDatabase.h"
#include "platform/core/Engine.h"

namespace qb::test {

// Writes a silent 16-bit mono WAV of the given length.
inline void WriteWav(const std::filesystem::path& file, double seconds, int rate = 8000) {
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    // Two bytes per frame: 0.25 s at 8000 Hz is 2000 frames and 4000 bytes.
    const std::uint32_t data = frames * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // RIFF counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data header, then the samples.
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data);
    std::vector<char> zeros(data, 0);
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

// A headless engine (fixed 1/60 s frames), a silent audio system over a temp
// folder of clips, and a fresh preference store. Frames() advances both.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() / ("qb-audio-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "audio");
        PreferenceDatabase::OpenShared(dir);

        engine = std::make_unique<Engine>(EngineOptions{.assetsDir = dir, .dataDir = dir, .createDisplay = false});
        engine->scenes().Register(0, "Test", [](Scene&) {});
        engine->scenes().Register(1, "LevelMap", [](Scene&) {});
        engine->scenes().LoadScene(0);
        engine->Frame();

        AudioSystem::Options a;
        a.assetsDir = dir;
        a.openDevice = false;
        audio = std::make_unique<AudioSystem>(std::move(a));
        // The callback captures this, so the audio system must not outlive the fixture; TearDown
        // destroys it.
        audio->onPlay = [this](const AudioClip& clip, float volume, bool loop) {
            played.push_back({clip.name(), volume, loop});
        };
    }
    void TearDown() override {
        // The engine goes first, so its components are destroyed while the audio system and the
        // preference store still exist.
        engine.reset();
        audio.reset();
        PreferenceDatabase::CloseShared();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    const AudioClip* Clip(const std::string& name, double seconds) {
        WriteWav(dir / "audio" / (name + ".wav"), seconds);
        return audio->LoadClip("audio/" + name + ".wav");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Both take the same 1/60 s, so 30 frames move game time and voices by 0.5 s.
            engine->Frame();
            audio->Update(1.0 / 60.0);
        }
    }

    struct Played {
        std::string clip;
        float volume;
        bool loop;
    };

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AudioSystem> audio;
    std::vector<Played> played;
};

}  // namespace qb::test
