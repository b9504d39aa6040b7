// What a start does before its first frame: the libraries it loads and the files it writes.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "GameScripts.h"
#include "services/LocalNotifications.h"

namespace {

namespace fs = std::filesystem;

// Runs the game headless with extra environment and returns what it wrote on either stream.
std::string RunWith(const std::string& env, const std::string& args) {
    const std::string cmd =
        env + " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + QB_GAME_BINARY + "' " + args + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
    return out;
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qb-start-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(StartupTest, TheHomeScreenComesUpWithoutTheNetworkSoundOrPictureLibrariesAndOpensTextItself) {
    const std::string args = "--headless --frames 3 --data-dir '" + (dir / "data").string() + "'";
    RunWith("", args);  // the first start makes the player's files
    // The loader names every library it maps: the ones opened on first use must not be among them.
    const std::string out = RunWith("QB_FIRST_FRAME_MARK=1 LD_DEBUG=files", args);
    ASSERT_NE(out.find("libSDL2-2.0.so"), std::string::npos) << "the loader's trace is missing:\n" << out;
    for (const char* lib : {"libcurl", "libSDL2_mixer", "libSDL2_image"})
        EXPECT_EQ(out.find(lib), std::string::npos) << lib << " was loaded by a start";
    // The text library is opened by the game itself, on a thread of its own, not by the loader.
    EXPECT_NE(out.find("file=libSDL2_ttf-2.0.so.0 [0];  dynamically loaded"), std::string::npos) << out;
    // The benchmark's mark: once, for the first frame that shows the home screen.
    EXPECT_EQ(Count(out, "first frame shown at "), 1u) << out;
}

TEST_F(StartupTest, WhatAStartSavesIsWrittenOnlyAfterTheFirstFrame) {
    const std::string args = "--headless --frames 3 --data-dir '" + (dir / "data").string() + "'";
    // A first start (which makes the player's files) and a return (which counts the visit).
    for (const char* start : {"first start", "return"}) {
        const std::string out = RunWith("QB_FIRST_FRAME_MARK=1 QB_TRACE_WRITES=1", args);
        const auto shown = out.find("first frame shown at ");
        const auto written = out.find("durable write 1: ");
        ASSERT_NE(shown, std::string::npos) << start << "\n" << out;
        ASSERT_NE(written, std::string::npos) << start << ": nothing was saved\n" << out;
        EXPECT_LT(shown, written) << start << ": a write came before the first frame\n" << out;
    }
}

TEST_F(StartupTest, TheVeryFirstFrameShowsTheHomeScreen) {
    // One frame only: it must already be the home screen, not the empty frame before it.
    const fs::path shot = dir / "first.png";
    const std::string out =
        RunWith("QB_FIRST_FRAME_MARK=1", "--headless --frames 1 --data-dir '" + (dir / "data").string() +
                                             "' --screenshot '" + shot.string() + "'");
    EXPECT_EQ(Count(out, "first frame shown at "), 1u) << out;
    SDL_Surface* raw = IMG_Load(shot.c_str());
    ASSERT_NE(raw, nullptr) << out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    std::set<uint32_t> colours;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        colours.insert(row, row + s->w);
    }
    SDL_FreeSurface(s);
    // Buttons, labels and pictures: far more than the few colours of a cleared frame.
    EXPECT_GT(colours.size(), 200u);
}

TEST_F(StartupTest, RemindersFileIsRewrittenOnlyWhenItChanges) {
    struct stat before {
    }, after{};
    const fs::path file = dir / qb::LocalNotifications::kFileName;
    const qb::LocalNotifications::Channel channel{"ch", "Quillet Blitz", "Generic notifications", 4};
    {
        qb::LocalNotifications n(dir);
        n.RegisterChannel(channel);
        n.Send({"ch", "t", "x", "red", 100});
    }
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    {
        // What every start does: the same channel again, and no reminder to cancel twice.
        qb::LocalNotifications n(dir);
        qb::LocalNotifications::Batch batch(n);
        n.DeleteChannel("ch");
        n.RegisterChannel(channel);
    }
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino) << "an unchanged file was replaced";
    {
        qb::LocalNotifications n(dir);
        n.CancelAll();
        EXPECT_TRUE(n.pending().empty());
    }
    EXPECT_TRUE(qb::LocalNotifications(dir).pending().empty()) << "a real change still reaches the file";
}

}  // namespace
