#pragma once
// Crash-consistency sweeps over the real game binary. A sweep takes a prepared data folder and one
// player action (a script), and for every N kills the game right after its Nth durable write
// (QB_CRASH_AFTER_WRITES=N), starts it again on what the kill left, and checks that the progress is
// either all of the action or none of it, and that playing the action again then ends where an
// unbroken run ends: never paid twice, never a paid thing lost.
//
//   test::KillSweep sweep;
//   sweep.work = dir;                          // scratch folder (emptied first)
//   sweep.prepare = [](const fs::path& data) { ...make the starting progress... };
//   sweep.args = "--scene 2 --level 1";         // where the action starts
//   sweep.script = "wait 30\ntap ButtonHint\nwait 10\n";
//   auto r = test::RunKillSweep(sweep);
//   EXPECT_GT(r.kills, 0); EXPECT_EQ(r.inconsistent, 0) << r.Faults();
//
// The progress compared is the --print-progress report without its "dataDir" and "source"
// fields; `project` picks other parts (for state the report does not show, pass a projection that
// reads it). The report of every launch is parsed with nlohmann::json.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameScripts.h"
#include "platform/PreferenceDatabase.h"
#include "progress/CPlayerPrefs.h"
#include "progress/GameDataController.h"

namespace qb::test {

struct KillSweep {
    std::filesystem::path work;
    std::function<void(const std::filesystem::path& dataDir)> prepare;
    std::string args;    // command-line options of the action's launch
    std::string script;  // the action
    // What must be consistent, from a --print-progress report.
    std::function<nlohmann::json(const nlohmann::json& report)> project;
    // Stop after this many kill points (0: every durable write of the launch).
    int maxKills = 0;
    // Puts what lies outside the data folder (a server) back as the action finds it. Runs before the
    // unbroken run and before every killed run, not before the action is played again after a kill.
    std::function<void()> beforeAction;
    // What the player does after a cut that left none of the action, given the data folder the cut
    // left (by default the action again): where the next start finishes the action by itself, the
    // rest of the player's way.
    std::function<std::string(const std::filesystem::path& dataDir)> replay;
};

struct KillSweepResult {
    int writes = 0;        // durable writes of an unbroken run of the action's launch
    int kills = 0;         // launches killed (one per durable write)
    int inconsistent = 0;  // kills after which the progress was neither before nor after, or diverged
    std::vector<std::string> faults;
    std::string Faults() const {
        std::string s;
        for (const auto& f : faults) s += f + "\n";
        return s;
    }
};

// Changes the progress kept in a data folder the way the game would (for preparing a sweep).
inline void EditProgress(const std::filesystem::path& data, const std::function<void(GameDataController&)>& edit) {
    CPlayerPrefs::_useRijndael = true;
    PreferenceDatabase::OpenShared(data);
    {
        GameDataController g;
        GameDataController::instance = &g;
        g.SetUp(data);
        edit(g);
        g.Save();
        GameDataController::instance.reset();
    }
    PreferenceDatabase::CloseShared();
}

namespace detail {

inline std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

inline nlohmann::json Report(const std::filesystem::path& data, const KillSweep& s, std::string* error) {
    GameRun r = RunGameBinary("--print-progress --data-dir " + Quote(data));
    if (r.status != 0) {
        *error = "--print-progress failed with status " + std::to_string(r.status);
        return nullptr;
    }
    auto j = nlohmann::json::parse(r.out, nullptr, false);
    if (j.is_discarded()) {
        *error = "--print-progress printed no JSON";
        return nullptr;
    }
    j.erase("dataDir");
    j.erase("source");
    return s.project ? s.project(j) : j;
}

inline int Play(const std::filesystem::path& data, const std::filesystem::path& script, const KillSweep& s,
                int killAt) {
    const std::string cmd = "--headless " + s.args + " --script " + Quote(script) + " --data-dir " + Quote(data);
    if (killAt <= 0) return RunGameBinary(cmd).status;
    // The game inherits the variable through the shell RunGameBinary starts.
    setenv("QB_CRASH_AFTER_WRITES", std::to_string(killAt).c_str(), 1);
    const int status = RunGameBinary(cmd).status;
    unsetenv("QB_CRASH_AFTER_WRITES");
    return status;
}

inline int CountWrites(const std::filesystem::path& data, const std::filesystem::path& script, const KillSweep& s) {
    setenv("QB_TRACE_WRITES", "1", 1);
    GameRun r =
        RunGameBinary("--headless " + s.args + " --script " + Quote(script) + " --data-dir " + Quote(data), true);
    unsetenv("QB_TRACE_WRITES");
    int n = 0;
    for (std::size_t at = r.out.find("durable write "); at != std::string::npos;
         at = r.out.find("durable write ", at + 1))
        ++n;
    return r.status == 0 ? n : -1;
}

// What turns `from` into `to`, as a short JSON patch.
inline std::string Diff(const nlohmann::json& from, const nlohmann::json& to) {
    std::string d = nlohmann::json::diff(from, to).dump();
    return d.size() > 600 ? d.substr(0, 600) + "..." : d;
}

inline void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::remove_all(to);
    std::filesystem::create_directories(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

}  // namespace detail

inline KillSweepResult RunKillSweep(const KillSweep& s) {
    namespace fs = std::filesystem;
    KillSweepResult out;
    auto fault = [&](std::string f) {
        ++out.inconsistent;
        out.faults.push_back(std::move(f));
    };
    fs::remove_all(s.work);
    fs::create_directories(s.work);
    const fs::path base = s.work / "before", after = s.work / "after", run = s.work / "run";
    const fs::path script = s.work / "action.txt";
    std::ofstream(script) << s.script;
    fs::create_directories(base);
    if (s.prepare) s.prepare(base);

    std::string error;
    const nlohmann::json before = detail::Report(base, s, &error);
    if (before.is_null()) return fault("starting progress: " + error), out;
    detail::CopyFolder(base, after);
    if (s.beforeAction) s.beforeAction();
    out.writes = detail::CountWrites(after, script, s);
    if (out.writes < 0) return fault("the action's script fails on an unbroken run"), out;
    const nlohmann::json done = detail::Report(after, s, &error);
    if (done.is_null()) return fault("progress after the action: " + error), out;
    if (done == before) fault("the action changes nothing the sweep compares");

    for (int n = 1; n <= out.writes && (s.maxKills == 0 || out.kills < s.maxKills); ++n) {
        const std::string at = "kill after durable write " + std::to_string(n) + ": ";
        detail::CopyFolder(base, run);
        if (s.beforeAction) s.beforeAction();
        const int status = detail::Play(run, script, s, n);
        if (status == 0) break;  // fewer writes than counted: nothing left to kill
        if (status != 137 && status != -1) {
            fault(at + "the game exited with status " + std::to_string(status) + " instead of being killed");
            continue;
        }
        ++out.kills;
        // The next launch sees what the kill left (and repairs what it repairs).
        if (RunGameBinary("--headless --frames 3 --data-dir " + detail::Quote(run)).status != 0) {
            fault(at + "the next launch failed");
            continue;
        }
        const nlohmann::json state = detail::Report(run, s, &error);
        if (state.is_null()) {
            fault(at + error);
            continue;
        }
        if (state == done) continue;  // the whole action landed
        if (state != before) {
            fault(at + "progress is neither before nor after the action: from before " + detail::Diff(before, state) +
                  ", from after " + detail::Diff(done, state));
            continue;
        }
        // None of it landed: playing the action again must end where an unbroken run ends.
        std::filesystem::path again = script;
        if (s.replay) {
            again = s.work / "replay.txt";
            std::ofstream(again) << s.replay(run);
        }
        if (detail::Play(run, again, s, 0) != 0) {
            fault(at + "playing the action again fails");
            continue;
        }
        const nlohmann::json replayed = detail::Report(run, s, &error);
        if (replayed != done) fault(at + "playing the action again ends elsewhere: " + detail::Diff(done, replayed));
    }
    return out;
}

}  // namespace qb::test
