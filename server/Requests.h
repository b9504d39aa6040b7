#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qbs {

// Parsers of what a client sends. Each takes the raw body (bounded by the server before it gets
// here) and either returns the request or sets `error` to a short code the client can show.
constexpr size_t kMaxBody = 4096;
constexpr size_t kMaxNameCodePoints = 20;
constexpr size_t kMaxWordBytes = 64;
constexpr size_t kMaxNoteBytes = 280;

struct RegisterRequest {
    std::string inviterCode;  // may be empty
};
struct ProfileRequest {
    std::string name;  // trimmed
    int avatar = 0;    // 0 (any) to 4
};
struct ScoreRequest {
    std::optional<int64_t> total;  // a total the device already added up, instead of the two parts
    double levelScore = 0;         // the sum of the stored level scores, a float on the device
    int64_t wordStackScore = 0;
    int level = 0;  // the player level
};
struct DailyResultRequest {
    int64_t exam = 0;
    int64_t score = 0;
    int64_t seconds = 0;
};
struct ClaimRequest {
    std::string claim;  // the device's id of this claim (8 to 64 of A-Z a-z 0-9 - _); empty from older games
};
struct ReportRequest {
    std::string word;
    std::string kind;  // one of the kinds below
    int level = 0;
    std::string note;
};

std::optional<RegisterRequest> ParseRegister(std::string_view body, std::string& error);
std::optional<ProfileRequest> ParseProfile(std::string_view body, std::string& error);
std::optional<ScoreRequest> ParseScore(std::string_view body, std::string& error);
std::optional<DailyResultRequest> ParseDailyResult(std::string_view body, std::string& error);
std::optional<ReportRequest> ParseReport(std::string_view body, std::string& error);
std::optional<ClaimRequest> ParseClaim(std::string_view body, std::string& error);

// The reasons a player can give for reporting a word.
bool IsReportKind(std::string_view kind);

// "Bearer <64 hex digits>" and a positive decimal id, as sent in the Authorization and X-Player-Id
// headers.
std::optional<std::string> ParseBearer(std::string_view header);
std::optional<int64_t> ParsePlayerId(std::string_view header);

// The total score of a device: the level score and the word-stack score added in single precision
// and rounded to the nearest integer, halves to the even neighbour.
int64_t TotalScore(float levelScore, int32_t wordStackScore);

// Valid UTF-8 without control or direction-override characters; counts code points.
bool IsCleanUtf8(std::string_view s, size_t* codePoints);

}  // namespace qbs
