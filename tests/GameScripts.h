#pragma once
// Helpers for driving the real game: running the built binary, reading a shipped level, and the
// script lines that drag an answer across the wheel.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameLevel.h"
#include "game/LevelSource.h"
#include "game/WordText.h"

namespace qb::test {

struct GameRun {
    int status = -1;
    std::string out;
};

// Runs the built game with the dummy video and audio drivers and collects its standard output
// (and its log, when `withLog`).
inline GameRun RunGameBinary(const std::string& args, bool withLog = false) {
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + QB_GAME_BINARY + "' " +
                            args + (withLog ? " 2>&1" : " 2>/dev/null");
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// A shipped level record of the first sub-world, read from the source assets.
inline GameLevel ShippedLevel(int level) {
    std::ifstream in(std::filesystem::path(QB_SOURCE_ASSETS) /
                     ("levels/" + Tavimo::Utils::ResourcePath(0, 0, level) + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    auto parsed = Tavimo::Utils::Parse(text.str(), &why);
    return parsed ? *parsed : GameLevel{};
}

// Wheel positions (letter indexes) that spell `word`, each tile used once.
inline std::vector<int> WheelPath(const std::vector<std::string>& wheel, const std::string& word) {
    std::vector<bool> used(wheel.size(), false);
    std::vector<int> out;
    for (auto& l : WordText::Letters(word))
        for (size_t i = 0; i < wheel.size(); ++i)
            if (!used[i] && wheel[i] == l) {
                used[i] = true;
                out.push_back(static_cast<int>(i));
                break;
            }
    return out;
}

// The script line that drags `word` across the wheel's tiles.
inline std::string DragLine(const std::vector<std::string>& wheel, const std::string& word) {
    std::string line = "drag";
    for (int i : WheelPath(wheel, word)) line += " Letter_" + std::to_string(i);
    return line + "\n";
}

}  // namespace qb::test
