/*
 * Plays a text script of input commands against the engine. FromText cuts the text into commands;
 * Step expands one command at a time into a list of small actions and runs one action per call.
 * Most actions queue events in Input, which take effect at a following Input::BeginFrame, while
 * others wait, check or call a hook. Errors in a command or an action go through Fail, which
 * records the message and skips the rest of the script.
 */
#include "platform/input/ScriptPlayer.h"

#include <algorithm>
#include <map>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer2D.h"

namespace qb {

namespace {
// Far beyond any real script: an hour of frames, a drag through a thousand points.
constexpr int kMaxWaitFrames = 60 * 60 * 60;
constexpr std::size_t kMaxDragPoints = 1000;
constexpr int kMaxScreenSide = 8192;
}  // namespace

namespace {
// The whole of `text` read as a number; false for anything else (a script typo fails its step).
template <class T>
bool Number(std::string_view text, T& out) {
    // from_chars accepts neither leading spaces nor a plus sign, and the stop == end test refuses
    // trailing characters. For "12x" the result is false although out already holds 12, so callers
    // must not use out after a failure.
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc{} && stop == end && !text.empty();
}

std::vector<std::string> Split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

GameObject* FindPath(Engine& e, const std::string& path) {
    // The first part of the path is looked up in the whole engine, each further part among the
    // children of the one before. "Menu/Play/Label" finds Menu, then its child Play, then that
    // one's child Label; a missing part gives null.
    size_t slash = path.find('/');
    if (slash == std::string::npos) return e.Find(path);
    GameObject* parent = e.Find(path.substr(0, slash));
    std::string rest = path.substr(slash + 1);
    while (parent) {
        slash = rest.find('/');
        std::string name = rest.substr(0, slash);
        parent = parent->FindChild(name);
        if (!parent || slash == std::string::npos) return parent;
        rest = rest.substr(slash + 1);
    }
    return nullptr;
}
}  // namespace

std::map<std::string, ScriptPlayer::Verb>& ScriptPlayer::ExtraVerbs() {
    // A static inside the function is made on first use, so verbs can be registered even while
    // other globals are still being initialised.
    static std::map<std::string, Verb> verbs;
    return verbs;
}

ScriptPlayer ScriptPlayer::FromText(const std::string& text) {
    ScriptPlayer p;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so that error messages give the
        // line's number in the script text.
        ++n;
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        auto words = Split(line);
        if (words.empty()) continue;
        Command c{words[0], {words.begin() + 1, words.end()}, n};
        p.commands_.push_back(std::move(c));
    }
    return p;
}

std::optional<ScriptPlayer> ScriptPlayer::Load(const std::string& path, std::string* error) {
    std::error_code ec;
    // The error_code overloads do not throw. A failing file_size returns the largest possible
    // value, so a size that cannot be read is refused by the same comparison.
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > (4u << 20)) {
        if (error) *error = "script " + path + " is not a readable file of at most 4 MB";
        return std::nullopt;
    }
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot read script " + path;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return FromText(ss.str());
}

void ScriptPlayer::Fail(const Command& c, const std::string& why) {
    error_ = "script line " + std::to_string(c.line) + " (" + c.verb + "): " + why;
    Log::Error(error_);
    // Moving past the last command stops the script; actions still pending are dropped by Step,
    // which tests failed() after each action and each expansion.
    index_ = commands_.size();
}

// Turns a target into a screen pixel. A target with a comma that starts with a digit or a minus
// sign is a point in reference units, and a malformed one fails without being tried as a name.
// Anything else is an object path.
bool ScriptPlayer::Resolve(Engine& engine, const std::string& target, Vec2& pixel) {
    int w, h;
    engine.ScreenSize(w, h);
    if (size_t comma = target.find(','); comma != std::string::npos && !target.empty() &&
                                         (std::isdigit(static_cast<unsigned char>(target[0])) || target[0] == '-')) {
        float x = 0, y = 0;
        if (!Number(std::string_view(target).substr(0, comma), x) ||
            !Number(std::string_view(target).substr(comma + 1), y))
            return false;
        // The centre of the reference area lands on the centre of the screen and distances from it
        // are scaled: with s = 2, a point 10 units right of the centre is 20 pixels right of it.
        float s = Canvas::ScaleFor(w, h);
        pixel = {w / 2.f + (x - Canvas::kReferenceWidth / 2) * s, h / 2.f + (y - Canvas::kReferenceHeight / 2) * s};
        return true;
    }
    GameObject* obj = FindPath(engine, target);
    if (!obj) return false;
    Vec2 world = obj->transform.WorldRect().Center();
    // An object without a rect is aimed at by its position, as it has no area to take the centre
    // of.
    if (!obj->transform.isRect) world = obj->transform.position().xy();
    // Objects under a screen canvas are in canvas units; others are seen through the camera.
    GameObject* root = obj;
    while (root->parent()) root = root->parent();
    Canvas* canvas = root->GetComponent<Canvas>();
    Camera* cam = Camera::main.get();
    const bool onScreenCanvas = canvas && canvas->renderMode == Canvas::Mode::ScreenSpace;
    pixel = !onScreenCanvas && cam ? cam->WorldToScreen(w, h).Apply(world) : Canvas::CanvasToScreen(world, w, h);
    return true;
}

// Replaces the pending actions with those of one command. Wrong arguments fail here, before any
// action has run, but objects are looked up only when an action runs, so they may appear after the
// expansion.
void ScriptPlayer::Expand(const Command& c) {
    pending_.clear();
    pendingIndex_ = 0;
    auto need = [&](size_t n) {
        if (c.args.size() < n) {
            Fail(c, "expects " + std::to_string(n) + " argument(s)");
            return false;
        }
        return true;
    };
    // Wraps an action so that its target is resolved in the frame it runs. The result holds
    // `this`, so the player must not be moved while actions are pending.
    auto at = [this, c](const std::string& target, std::function<void(Engine&, Vec2)> act) {
        return [this, c, target, act = std::move(act)](Engine& e) {
            Vec2 p;
            if (!Resolve(e, target, p)) {
                Fail(c, "no active object or point '" + target + "'");
                return true;
            }
            act(e, p);
            return true;
        };
    };
    if (c.verb == "tap") {
        if (!need(1)) return;
        // Shared by the two actions, so the release falls on the pixel that was pressed even if
        // the object has moved in between.
        auto pos = std::make_shared<Vec2>();
        pending_.push_back(at(c.args[0], [pos](Engine& e, Vec2 p) {
            *pos = p;
            e.input().PointerMove(p);
            e.input().PointerDown(p);
        }));
        pending_.push_back([pos](Engine& e) {
            e.input().PointerUp(*pos);
            return true;
        });
        // An idle frame, so that the release can be applied before the next command acts.
        pending_.push_back([](Engine&) { return true; });
    } else if (c.verb == "press") {
        if (!need(1)) return;
        pending_.push_back(at(c.args[0], [](Engine& e, Vec2 p) {
            e.input().PointerMove(p);
            e.input().PointerDown(p);
        }));
    } else if (c.verb == "move") {
        if (!need(1)) return;
        pending_.push_back(at(c.args[0], [](Engine& e, Vec2 p) { e.input().PointerMove(p); }));
    } else if (c.verb == "release") {
        if (c.args.empty())
            pending_.push_back([](Engine& e) {
                e.input().PointerUp(e.input().mousePosition());
                return true;
            });
        else
            pending_.push_back(at(c.args[0], [](Engine& e, Vec2 p) { e.input().PointerUp(p); }));
    } else if (c.verb == "drag") {
        if (!need(2)) return;
        if (c.args.size() > kMaxDragPoints) {
            Fail(c, "a drag goes through at most " + std::to_string(kMaxDragPoints) + " points");
            return;
        }
        // The point the pointer has reached, passed on from one segment of the drag to the next
        // and finally to the release.
        auto last = std::make_shared<Vec2>();
        pending_.push_back(at(c.args[0], [last](Engine& e, Vec2 p) {
            *last = p;
            e.input().PointerMove(p);
            e.input().PointerDown(p);
        }));
        for (size_t i = 1; i < c.args.size(); ++i) {
            auto from = std::make_shared<Vec2>();
            for (int f = 1; f <= framesPerDragSegment; ++f) {
                std::string target = c.args[i];
                int steps = framesPerDragSegment;
                pending_.push_back(at(target, [last, from, f, steps](Engine& e, Vec2 p) {
                    // The start is fixed in the segment's first frame while the target is resolved
                    // anew in each, so a moving object is followed. With 4 steps from x = 0 to a
                    // target resting at x = 100, the pointer goes to 25, 50, 75 and 100.
                    if (f == 1) *from = *last;
                    Vec2 q = Lerp(*from, p, static_cast<float>(f) / steps);
                    e.input().PointerMove(q);
                    if (f == steps) *last = p;
                }));
            }
        }
        pending_.push_back([last](Engine& e) {
            e.input().PointerUp(*last);
            return true;
        });
        pending_.push_back([](Engine&) { return true; });
    } else if (c.verb == "key") {
        if (!need(1)) return;
        // An unknown key name does not fail the step; it is sent as Key::Other.
        Key k = c.args[0] == "escape" || c.args[0] == "back" ? Key::Escape
                : c.args[0] == "enter"                       ? Key::Enter
                : c.args[0] == "space"                       ? Key::Space
                : c.args[0] == "backspace"                   ? Key::Backspace
                                                             : Key::Other;
        pending_.push_back([k](Engine& e) {
            e.input().KeyDown(k);
            return true;
        });
        // The key goes up in a later action than it went down, so GetKey can report it as held in
        // between.
        pending_.push_back([k](Engine& e) {
            e.input().KeyUp(k);
            return true;
        });
    } else if (c.verb == "drop") {
        // A file dropped on the window.
        if (!need(1)) return;
        std::string path;
        // The line was split at whitespace, so a path with spaces is put together again here; a
        // run of several spaces comes back as one.
        for (size_t i = 0; i < c.args.size(); ++i) path += (i ? " " : "") + c.args[i];
        pending_.push_back([path](Engine& e) {
            e.input().FileDropped(path);
            return true;
        });
    } else if (c.verb == "type") {
        // Each letter is typed in a frame of its own, as a player types.
        if (!need(1)) return;
        std::string all;
        for (size_t i = 0; i < c.args.size(); ++i) all += (i ? " " : "") + c.args[i];
        for (size_t i = 0; i < all.size();) {
            size_t n = 1;
            const auto lead = static_cast<unsigned char>(all[i]);
            // The first byte of a UTF-8 character tells its length, which keeps its bytes together
            // in one event: "é" is C3 A9, and C3 is at least C0 but below E0, so 2 bytes are
            // taken.
            if (lead >= 0xF0)
                n = 4;
            else if (lead >= 0xE0)
                n = 3;
            else if (lead >= 0xC0)
                n = 2;
            std::string ch = all.substr(i, n);
            i += n;
            pending_.push_back([ch](Engine& e) {
                e.input().TextInput(ch);
                return true;
            });
        }
    } else if (c.verb == "wait") {
        if (!need(1)) return;
        const std::string& a = c.args[0];
        if (!a.empty() && a.back() == 's') {
            double seconds = 0;
            // Written as !(seconds >= 0) so that "nan", which from_chars accepts, is refused too.
            // The upper limit is 216000 / 60 = 3600 seconds.
            if (!Number(std::string_view(a).substr(0, a.size() - 1), seconds) || !(seconds >= 0) ||
                seconds > kMaxWaitFrames / 60.0) {
                Fail(c, "bad number of seconds '" + a + "'");
                return;
            }
            // -1 means not started: the end time is set when the action first runs, not when the
            // command is expanded. The small tolerance keeps rounding in the game time from
            // costing an extra frame.
            auto until = std::make_shared<double>(-1);
            pending_.push_back([until, seconds](Engine& e) {
                if (*until < 0) *until = e.time().time + seconds;
                return e.time().time + 1e-9 >= *until;
            });
        } else {
            int frames = 0;
            if (!Number(a, frames) || frames < 0 || frames > kMaxWaitFrames) {
                Fail(c, "bad number of frames '" + a + "' (0 to " + std::to_string(kMaxWaitFrames) + ")");
                return;
            }
            auto left = std::make_shared<int>(frames);
            // "wait 3" counts 2, 1, 0 and is done on its third call. "wait 0" adds no action, so
            // Step goes on to the next command within the same call.
            if (frames > 0) pending_.push_back([left](Engine&) { return --*left <= 0; });
        }
    } else if (c.verb == "waitfor") {
        if (!need(1)) return;
        auto start = std::make_shared<double>(-1);
        auto realStart = std::make_shared<std::chrono::steady_clock::time_point>();
        std::string name = c.args[0];
        pending_.push_back([this, c, start, realStart, name](Engine& e) {
            if (*start < 0) {
                *start = e.time().time;
                *realStart = std::chrono::steady_clock::now();
            }
            // Tested before the time limits, so an object that turns up at the last moment still
            // counts.
            if (FindPath(e, name)) return true;
            // 20 s of game time; what comes from outside the game (an answer from the network, a
            // time-out) keeps the real clock, which a headless run outpaces: it gets 20 s of that too.
            if (e.time().time - *start > 20 &&
                std::chrono::steady_clock::now() - *realStart > std::chrono::seconds(20)) {
                Fail(c, "'" + name + "' did not appear");
                return true;
            }
            return false;
        });
    } else if (c.verb == "screenshot") {
        if (!need(1)) return;
        std::string file = c.args[0];
        pending_.push_back([this, c, file](Engine&) {
            // A screenshot with no callback set is a failure, just like one that could not be
            // written.
            if (!onScreenshot || !onScreenshot(file)) Fail(c, "could not write " + file);
            return true;
        });
    } else if (c.verb == "expect" || c.verb == "expect-not") {
        if (!need(1)) return;
        bool want = c.verb == "expect";
        std::string name = c.args[0];
        // Looks once, in the frame it runs; an object that needs time to appear calls for a
        // waitfor first.
        pending_.push_back([this, c, want, name](Engine& e) {
            if ((FindPath(e, name) != nullptr) != want)
                Fail(c, want ? "'" + name + "' is not there" : "'" + name + "' is there");
            return true;
        });
    } else if (c.verb == "resize") {
        if (!need(2)) return;
        int w = 0, h = 0;
        if (!ParseSize(c, w, h)) {
            Fail(c, "bad size '" + c.args[0] + " " + c.args[1] + "' (1 to " + std::to_string(kMaxScreenSide) +
                        " pixels a side)");
            return;
        }
        pending_.push_back([this, c, w, h](Engine& e) {
            if (!e.ResizeScreen(w, h)) Fail(c, "the screen cannot take the size " + c.args[0] + "x" + c.args[1]);
            return true;
        });
    } else if (c.verb == "log") {
        std::string text;
        for (auto& a : c.args) text += (text.empty() ? "" : " ") + a;
        pending_.push_back([text](Engine&) {
            Log::Info("script: " + text);
            return true;
        });
    } else if (auto it = ExtraVerbs().find(c.verb); it != ExtraVerbs().end()) {
        // The handler is copied, so the action still works if the verb is replaced or removed
        // before it runs. An empty answer from it means success. Built-in verbs are matched first,
        // so a registered verb of the same name is not reached.
        Verb handler = it->second;
        pending_.push_back([this, c, handler](Engine& e) {
            if (std::string why = handler(e, c.args); !why.empty()) Fail(c, why);
            return true;
        });
    } else {
        Fail(c, "unknown command");
    }
}

bool ScriptPlayer::ParseSize(const Command& c, int& w, int& h) {
    return c.args.size() >= 2 && Number(c.args[0], w) && Number(c.args[1], h) && w >= 1 && h >= 1 &&
           w <= kMaxScreenSide && h <= kMaxScreenSide;
}

// Width and height are maximised separately, so the result may match no single command: 800x1200
// and 1280x720 give 1280x1200. Sizes that do not parse are passed over, and a script without a
// valid resize gives 0 by 0.
void ScriptPlayer::LargestResize(int& w, int& h) const {
    w = h = 0;
    for (const Command& c : commands_) {
        int cw = 0, ch = 0;
        if (c.verb == "resize" && ParseSize(c, cw, ch)) {
            w = std::max(w, cw);
            h = std::max(h, ch);
        }
    }
}

void ScriptPlayer::RegisterVerb(const std::string& verb, Verb handler) {
    if (handler)
        ExtraVerbs()[verb] = std::move(handler);
    else
        ExtraVerbs().erase(verb);
}

// Returns true while the script is still going and false once it has ended or failed; failed()
// tells the two apart. The loop goes round again only to run a freshly expanded command or to pass
// one that expanded to no actions.
bool ScriptPlayer::Step(Engine& engine) {
    if (failed()) return false;
    while (true) {
        if (pendingIndex_ < pending_.size()) {
            // An action that returns false stays current and is called again on the next Step,
            // which is how the waits last several frames.
            if (pending_[pendingIndex_](engine)) ++pendingIndex_;
            if (failed()) {
                pendingIndex_ = pending_.size();
                return false;
            }
            return true;  // one action per frame
        }
        if (index_ >= commands_.size()) {
            pending_.clear();
            return false;
        }
        // The index moves on before Expand runs, so when Fail sets it to the end from inside, that
        // value stands.
        Expand(commands_[index_++]);
        if (failed()) {
            pending_.clear();
            return false;
        }
    }
}

}  // namespace qb
