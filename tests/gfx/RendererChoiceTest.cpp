// A window remembers that OpenGL draws on the CPU here, for this machine and for a week only.
#include "platform/gfx/RendererChoice.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gfx/Display.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

// Gives each test a cache file path in a directory named after the process, so that runs side by
// side don't share a verdict. The cache folder itself is not created here, so RememberSoftware has
// to cope when it doesn't exist yet.
class RendererChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qb-renderer-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        file = dir / "cache" / "renderer.txt";
    }
    void TearDown() override { fs::remove_all(dir); }
    void WriteFile(const std::string& text) {
        fs::create_directories(file.parent_path());
        // The stream is a temporary, so the file is closed, and its text written out, by the end
        // of this statement.
        std::ofstream(file) << text;
    }
    fs::path dir, file;
};

TEST_F(RendererChoiceTest, AVerdictHoldsForThisMachineForAWeek) {
    const std::int64_t noted = 1'800'000'000;
    EXPECT_FALSE(RendererChoice(file, noted).KnownSoftware()) << "nothing noted yet";
    RendererChoice(file, noted).RememberSoftware();
    // The time is passed in, so the limits can be hit to the second: the verdict still counts one
    // second before kKeepSeconds are up and no longer once they are. A new object is asked in each
    // case, so the answer has to come from the file.
    struct Case {
        std::int64_t now;
        bool known;
    } cases[] = {
        {noted, true},
        {noted + RendererChoice::kKeepSeconds - 1, true},
        {noted + RendererChoice::kKeepSeconds, false},  // a week on: OpenGL is tried again
        {noted - 60, false},                            // a clock that went back proves nothing
    };
    for (const Case& c : cases) EXPECT_EQ(RendererChoice(file, c.now).KnownSoftware(), c.known) << c.now;
    EXPECT_FALSE(RendererChoice({}, noted).KnownSoftware()) << "no file: nothing is remembered";
}

TEST_F(RendererChoiceTest, AnotherMachineOrADamagedFileIsTriedAgain) {
    const std::int64_t now = 1'800'000'000;
    // The first two texts carry the current time and differ from a valid note in one part, the
    // fingerprint or the leading word. The others are cut short, garbled or empty.
    for (const std::string& text : {
             "software " + std::to_string(now) + " another-driver|:9|||1|2|3|4|5\n",  // another display or GPU
             "hardware " + std::to_string(now) + " " + RendererChoice::Fingerprint() + "\n",
             std::string("software"),
             std::string("\x01\x02 garbage"),
             std::string(),
         }) {
        WriteFile(text);
        EXPECT_FALSE(RendererChoice(file, now).KnownSoftware()) << text;
    }
}

// With the verdict noted, a window goes to SDL's software renderer without trying OpenGL.
TEST_F(RendererChoiceTest, AWindowOpensTheSoftwareRendererAtOnce) {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);  // the fingerprint names the video driver
    RendererChoice(file, std::time(nullptr)).RememberSoftware();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::string logged;
    SDL_LogOutputFunction oldOutput = nullptr;
    void* oldData = nullptr;
    SDL_LogGetOutputFunction(&oldOutput, &oldData);
    SDL_LogSetOutputFunction([](void* to, int, SDL_LogPriority,
                                const char* line) { *static_cast<std::string*>(to) += std::string(line) + "\n"; },
                             &logged);
    auto display = Display::CreateWindowed(270, 480, "test", file);
    // Put back before the next ASSERT, which can leave the function early; SDL would then go on
    // writing to logged after it is gone.
    SDL_LogSetOutputFunction(oldOutput, oldData);
    ASSERT_NE(display, nullptr);
    EXPECT_NE(logged.find("OpenGL drew on the CPU here before"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("no accelerated renderer"), std::string::npos) << "OpenGL was tried:\n" << logged;
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(display->Renderer(), &info), 0);
    EXPECT_STREQ(info.name, "software");
}

}  // namespace
}  // namespace qb
