#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace qb {

class Engine;

// Plays a text script of taps, drags, key presses and waits against the running game, one step
// per frame, so tests and bug reports drive the real thing. Targets are object names (the first
// active object so named; "Parent/Child" narrows it) or reference coordinates "x,y" in the
// 1080x1920 portrait frame, origin top-left.
//
//   tap Play              press and release on the object named Play
//   tap 540,1500          ... at reference coordinates
//   drag Letter_0 Letter_1 Letter_2   press on the first, move through the others, release
//   press 540,1500 / move 600,1400 / release     the same, step by step
//   key escape            (also: enter, space)
//   wait 30               frames;   wait 1.5s  seconds of game time
//   waitfor WinDialog     until an object with that name is active (at most 20 s)
//   screenshot out.png    write what the player sees
//   expect Name           fail unless such an object is active;  expect-not Name  the opposite
//   log any text
//   resize 960 540        the window (or headless screen) takes that size in pixels
class ScriptPlayer {
public:
    struct Command {
        std::string verb;
        std::vector<std::string> args;
        int line = 0;
    };

    static std::optional<ScriptPlayer> Load(const std::string& path, std::string* error);
    static ScriptPlayer FromText(const std::string& text);

    // Queues this frame's input; returns false once the script has ended.
    bool Step(Engine& engine);
    bool finished() const { return index_ >= commands_.size() && pendingIndex_ >= pending_.size(); }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Called for "screenshot"; returns whether it was written.
    std::function<bool(const std::string&)> onScreenshot;
    int framesPerDragSegment = 6;
    // The largest width and height the script's resize commands ask for (0 without any).
    void LargestResize(int& w, int& h) const;

    // A verb the game adds to the language (e.g. a switch of a test service). The handler runs
    // in its frame with the command's words; it returns an empty string or the reason it failed.
    using Verb = std::function<std::string(Engine&, const std::vector<std::string>&)>;
    static void RegisterVerb(const std::string& verb, Verb handler);

private:
    static std::map<std::string, Verb>& ExtraVerbs();
    bool Resolve(Engine& engine, const std::string& target, Vec2& pixel);
    void Fail(const Command& c, const std::string& why);
    void Expand(const Command& c);
    static bool ParseSize(const Command& c, int& w, int& h);

    std::vector<Command> commands_;
    size_t index_ = 0;
    // Per-frame actions produced by the current command.
    std::vector<std::function<bool(Engine&)>> pending_;
    size_t pendingIndex_ = 0;
    std::string error_;
};

}  // namespace qb
