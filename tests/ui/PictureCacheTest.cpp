// Pictures fetched over HTTP from a real local server: cached to the data folder, loaded back
// from the cache, and a failed download falling back to the cached copy.
#include <httplib.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "../platform/EngineFixture.h"
#include "ui/CUtils.h"

namespace qb {
namespace {

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Owner : Component {};

class PictureCacheTest : public test::EngineTest {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("qb-pics-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine = std::make_unique<Engine>(EngineOptions{.assetsDir = QB_SOURCE_ASSETS, .dataDir = dir});
        engine->scenes().Register(0, "T", [](Scene&) {});
        engine->scenes().LoadScene(0);
        engine->Frame();
        png = Slurp(std::filesystem::path(QB_TEST_DATA) / "golden" / "arabic-labels.png");
        server.Get("/pics/banner.png", [this](const httplib::Request&, httplib::Response& res) {
            if (serve)
                res.set_content(png, "image/png");
            else
                res.status = 503;
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        owner = Make("owner")->AddComponent<Owner>();
    }
    void TearDown() override {
        server.stop();
        thread.join();
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/pics/banner.png"; }
    // Steps frames until the flag is set (a download takes real time, so each frame yields).
    void Until(const bool& done) {
        for (int i = 0; i < 5000 && !done; ++i) {
            engine->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done);
    }
    std::filesystem::path dir;
    std::string png;
    httplib::Server server;
    int port = 0;
    std::thread thread;
    bool serve = true;
    Owner* owner = nullptr;
};

TEST_F(PictureCacheTest, CacheLoadAndFallBack) {
    bool done = false, ok = false;
    owner->StartRoutine(CUtils::CachePicture(Url(), [&](bool r) {
        ok = r;
        done = true;
    }));
    Until(done);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(CUtils::IsCacheExists(Url()));
    EXPECT_EQ(Slurp(CUtils::GetLocalPath(Url())), png);

    // The server fails now: the picture still comes, from the cached file.
    serve = false;
    bool got = false;
    int width = 0;
    owner->StartRoutine(CUtils::LoadPicture(
        Url(),
        [&](const Sprite& s) {
            got = true;
            width = int(s.rect.w);
        },
        10, 10, false));
    Until(got);
    EXPECT_EQ(width, 540);

    bool failDone = false, failOk = true;
    owner->StartRoutine(CUtils::CachePicture(Url(), [&](bool r) {
        failOk = r;
        failDone = true;
    }));
    Until(failDone);
    EXPECT_FALSE(failOk);
}

}  // namespace
}  // namespace qb
