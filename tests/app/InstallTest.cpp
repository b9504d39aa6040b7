#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameScripts.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

std::uintmax_t SizeOf(const fs::path& dir) {
    std::uintmax_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) total += e.file_size();
    return total;
}

// `cmake --install` lays the game out as a desktop game: a stripped binary in bin/, its data in
// share/quillet-blitz/assets, a menu entry and an icon; started from its folder through PATH it
// plays from the installed data, and the whole stays within 8 MB.
TEST(Install, TheInstalledGameRunsFromItsOwnDataAndStaysSmall) {
    const fs::path prefix = fs::temp_directory_path() / ("qb-install-" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    const std::string install =
        "cmake --install '" + std::string(QB_BUILD_DIR) + "' --prefix '" + prefix.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << install;

    const fs::path bin = prefix / "bin" / "quillet-blitz";
    const fs::path data = prefix / "share" / "quillet-blitz" / "assets";
    ASSERT_TRUE(fs::exists(bin));
    EXPECT_TRUE(fs::exists(data / "settings.json"));
    EXPECT_TRUE(fs::exists(data / "audio" / "music" / "Menu.ogg"));
    EXPECT_TRUE(fs::exists(prefix / "share" / "icons" / "hicolor" / "256x256" / "apps" / "quillet-blitz.png"));
    std::ifstream desktop(prefix / "share" / "applications" / "quillet-blitz.desktop");
    const std::string entry((std::istreambuf_iterator<char>(desktop)), std::istreambuf_iterator<char>());
    EXPECT_NE(entry.find("Exec=quillet-blitz"), std::string::npos);
    EXPECT_NE(entry.find("Icon=quillet-blitz"), std::string::npos);

    // Stripped: no debug sections left in the binary.
    std::ifstream elf(bin, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(elf)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find(".debug_info"), std::string::npos);
    if (!QB_SANITIZED) EXPECT_LE(SizeOf(prefix), 8u * 1024 * 1024);  // sanitizers make the binary bigger

    const fs::path home = prefix / "home";
    const std::string run = "cd / && PATH='" + (prefix / "bin").string() +
                            ":/usr/bin:/bin' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy quillet-blitz --headless "
                            "--frames 3 --data-dir '" +
                            home.string() + "' 2>&1";
    FILE* p = popen(run.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << out;
    EXPECT_NE(out.find("game data: " + fs::weakly_canonical(data).string()), std::string::npos) << out;
    fs::remove_all(prefix);
}

}  // namespace
}  // namespace qb
