/*
 * Turns the game's arguments into a CommandLine, in one pass from left to right, and holds the
 * help text. Two small readers inside Parse fetch an option's value and move the loop past it;
 * they fill `error` themselves, so a failed option only has to return nothing. Parsing acts on
 * nothing: files, scene and level numbers are checked later by GameApp::Run. When an option is
 * repeated, the last one wins.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace qb {

namespace {
// Counts each year as 366 days, so 100 calendar years fit whatever leap years they hold. The
// product, 3,162,240,000, is beyond a 32-bit int, hence the LL.
constexpr long long kMaxClockOffset = 100LL * 366 * 86400;

// Accepts the text only when the number uses all of it: "12x" stops at the 'x' and fails, as do an
// empty text, a leading space or plus sign, and a value too big for int. `out` may already hold 12
// by then, so use it only after true.
bool ToInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

// The first bad argument ends the parse and the half-filled result is dropped. --help and
// --version only set a flag, so a bad option after them still fails.
std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as it stands, even one that begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // Checks the lower bound only; a number that is too high for a scene or level is refused
        // in GameApp::Run.
        auto number = [&](int& out, int min) {
            std::string v;
            if (!value(v)) return false;
            if (!ToInt(v, out) || out < min) {
                error = a + " needs a whole number of at least " + std::to_string(min);
                return false;
            }
            return true;
        };
        if (a == "--headless")
            c.headless = true;
        else if (a == "--frames") {
            // 0 is a real count, which runs no frame unless a script does; the default -1 means
            // the option was not given.
            if (!number(c.frames, 0)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(c.screenshot)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(c.script)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(c.dataDir)) return std::nullopt;
        } else if (a == "--assets-dir") {
            if (!value(c.assetsDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!number(c.scene, 0)) return std::nullopt;
        } else if (a == "--level") {
            // Counted from 1 as the player sees it; GameApp::Run subtracts one, so --level 5
            // becomes currentLevel 4.
            if (!number(c.level, 1)) return std::nullopt;
        } else if (a == "--width") {
            if (!number(c.width, 120)) return std::nullopt;
        } else if (a == "--height") {
            if (!number(c.height, 120)) return std::nullopt;
        } else if (a == "--server") {
            if (!value(c.server)) return std::nullopt;
        } else if (a == "--net-timeout") {
            // Starts at 1 because 0 in this field stands for the settings' value.
            if (!number(c.netTimeout, 1)) return std::nullopt;
        } else if (a == "--clock-offset") {
            std::string v;
            if (!value(v)) return std::nullopt;
            // Read as long long, since the limit does not fit ToInt's int. A negative value moves
            // the clock back: -3600 is one hour.
            long long seconds = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds);
            if (ec != std::errc() || p != v.data() + v.size() || seconds < -kMaxClockOffset ||
                seconds > kMaxClockOffset) {
                error = a + " needs a whole number of seconds (at most 100 years either way)";
                return std::nullopt;
            }
            // Exact, as a double holds whole numbers of this size without rounding.
            c.clockOffset = static_cast<double>(seconds);
        } else if (a == "--export-progress") {
            if (!value(c.exportProgress)) return std::nullopt;
        } else if (a == "--import-progress") {
            if (!value(c.importProgress)) return std::nullopt;
        } else if (a == "--print-progress")
            c.printProgress = true;
        else if (a == "--help" || a == "-h")
            c.help = true;
        else if (a == "--version")
            c.version = true;
        else {
            // An argument without dashes ends up here too, since the game takes no bare file
            // names.
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return c;
}

// The defaults and the level range are fixed text, kept apart from the struct's initial values and
// from the level count GameApp::Run checks against, so change them together.
std::string CommandLine::Usage() {
    return "Usage: quillet-blitz [options]\n"
           "  --headless           run without a window (software renderer, fixed 1/60 s frames)\n"
           "  --frames N           run at least N frames, then exit (headless default 1); the script runs to its end\n"
           "  --screenshot FILE    write a PNG of the last frame\n"
           "  --script FILE        play taps, drags, keys and waits (see README)\n"
           "  --data-dir DIR       player data folder (default $XDG_DATA_HOME/quillet-blitz)\n"
           "  --assets-dir DIR     game data folder (default: the installed assets)\n"
           "  --scene N            start in the scene with that build index (default 0, home)\n"
           "  --level N            the level the game screen plays (1 to 420, default 1)\n"
           "  --width W --height H window or headless size in pixels (default 540x960)\n"
           "  --server URL         the game server for this run (default: the settings' address)\n"
           "  --net-timeout S      seconds a network request may take (default 10)\n"
           "  --clock-offset S     move the clock the game reads by S seconds (negative: back)\n"
           "  --print-progress     print the saved progress as JSON and exit\n"
           "  --export-progress F  write the whole progress to the file F (to move it to another machine)\n"
           "  --import-progress F  replace the progress with the file F's; the current one is kept aside\n"
           "  --version            print the version and exit\n"
           "  --help               this text\n";
}

}  // namespace qb
