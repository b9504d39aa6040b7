#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Routine.h"

namespace qb {

// One row of a table from the server.
struct BoardRow {
    std::int64_t rank = 0;
    std::int64_t id = 0;
    std::string name;
    int avatar = 0;
    std::int64_t score = 0;
};

struct LeaderboardPage {
    std::vector<BoardRow> top;
    std::vector<BoardRow> around;
    std::optional<BoardRow> me;
};

struct LeaguePage {
    int tier = 0;
    std::int64_t secondsLeft = 0;
    std::int64_t promoteUntil = 0;  // places 1..promoteUntil move up
    std::int64_t demoteFrom = 0;    // places from here move down (0: none)
    std::vector<BoardRow> rows;
    std::optional<BoardRow> me;
};

// The table of one daily exam: its first rows and the player's own row (when it posted a result).
struct DailyTable {
    std::int64_t exam = 0;
    std::vector<BoardRow> rows;
    std::optional<BoardRow> me;
};

struct DailyExamInfo {
    std::int64_t exam = 0;
    std::string date;
    std::vector<int> levels;  // 0-based level indices
    std::int64_t maxScore = 0;
    std::string startTime, endTime;
};

// The player's account on the game's server: an anonymous registration whose id and secret token
// live in the protected store, and the calls the online features make. Each call is a routine
// that a component runs; its callback runs on the main thread when the answer is in. A failed
// request (no network, time-out, server error) gives the callback nothing.
class ServerSession {
public:
    static bool HasAccount();
    static std::int64_t PlayerId();
    static void ForgetAccount();
    static bool SignedIn() { return signedIn_; }

    // Registers when there is no account yet (with the inviter's code when one is given), then
    // checks the account with the server.
    static Routine SignIn(std::function<void(bool)> done, std::string inviterCode = {});
    static Routine PostScore(std::int64_t score, int playerLevel,
                             std::function<void(std::optional<std::int64_t>)> done);
    static Routine EditProfile(std::string name, int avatar, std::function<void(bool, std::string)> done);
    static Routine FetchLeaderboard(std::function<void(std::optional<LeaderboardPage>)> done);
    static Routine FetchLeague(std::function<void(std::optional<LeaguePage>)> done);
    static Routine FetchDailyExam(std::function<void(std::optional<DailyExamInfo>)> done);
    // The table of `exam` (today's when 0).
    static Routine FetchDailyTable(std::int64_t exam, std::function<void(std::optional<DailyTable>)> done);
    static Routine PostDailyResult(std::int64_t exam, std::int64_t score, std::int64_t seconds,
                                   std::function<void(std::optional<std::int64_t>)> done);

    // An answer: HTTP status (0 when no answer came) and the parsed body (null when not JSON).
    struct Answer {
        long status = 0;
        nlohmann::json body;
        bool ok() const { return status >= 200 && status < 300; }
    };
    // One request; `auth` adds the player's id and token.
    static Routine Call(std::string method, std::string path, std::string body, bool auth,
                        std::function<void(Answer)> done);

    static BoardRow ParseRow(const nlohmann::json& j);
    static std::vector<BoardRow> ParseRows(const nlohmann::json& j);

private:
    static inline bool signedIn_ = false;
};

}  // namespace qb
