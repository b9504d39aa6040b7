/*
 * Turns JSON request bodies and header text into typed values and refuses input outside fixed
 * bounds. Body parsers go through Object for size and syntax, then mostly through Int and Text for
 * the members; the first failure puts a short code such as missing_exam in `error` and ends with
 * nullopt. The two header parsers give nullopt without a code. Members that a parser does not ask
 * for are ignored.
 */
#include "Requests.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace qbs {

namespace {
using nlohmann::json;

std::optional<json> Object(std::string_view body, std::string& error) {
    if (body.size() > kMaxBody) {
        error = "too_large";
        return std::nullopt;
    }
    // The `false` turns off exceptions, so broken JSON comes back as a discarded value. The size
    // is checked first so that an oversized body is not parsed.
    json j = json::parse(body.begin(), body.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "bad_json";
        return std::nullopt;
    }
    return j;
}

// An integer member within [lo, hi]; absent gives `fallback` when one is allowed.
bool Int(const json& j, const char* key, int64_t lo, int64_t hi, int64_t& out, std::string& error,
         std::optional<int64_t> fallback = std::nullopt) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (fallback) {
            out = *fallback;
            return true;
        }
        error = std::string("missing_") + key;
        return false;
    }
    // 5 passes and 5.0 does not, because the JSON library keeps the latter as a floating-point
    // number.
    if (!it->is_number_integer()) {
        error = std::string("bad_") + key;
        return false;
    }
    // Must come before the conversion: 18446744073709551615 would turn into -1 as a signed value,
    // which a range reaching below zero would accept.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(hi)) {
        error = std::string("bad_") + key;
        return false;
    }
    int64_t v = it->get<int64_t>();
    if (v < lo || v > hi) {
        error = std::string("bad_") + key;
        return false;
    }
    out = v;
    return true;
}

// The limit counts bytes, not characters. An absent optional member succeeds and leaves `out` as
// it was, so the caller's initial value serves as the default.
bool Text(const json& j, const char* key, size_t maxBytes, std::string& out, std::string& error, bool optional) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (optional) return true;
        error = std::string("missing_") + key;
        return false;
    }
    if (!it->is_string() || it->get_ref<const std::string&>().size() > maxBytes) {
        error = std::string("bad_") + key;
        return false;
    }
    out = it->get<std::string>();
    size_t n = 0;
    if (!IsCleanUtf8(out, &n)) {
        error = std::string("bad_") + key;
        return false;
    }
    return true;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}
}  // namespace

// Decodes one code point per round and writes `codePoints` only on success. The bytes C3 A9 give
// (0x03 << 6) | 0x29 = 0xE9.
bool IsCleanUtf8(std::string_view s, size_t* codePoints) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        size_t len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else {
            return false;
        }
        if (i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Holds, by length, the least value that needs that many bytes. C0 AF decodes to 0x2F,
        // below 0x80, so this longer spelling of a slash is refused. Surrogates and values past
        // the Unicode range are refused too.
        static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        // Refuses control characters, tab and newline included. This also keeps 0x1F, which
        // RedisStorage uses as its separator, out of parsed names and words.
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return false;
        // These characters change the direction of the text around them or, like the byte order
        // mark, cannot be seen.
        if ((cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF) return false;
        i += len;
        ++n;
    }
    if (codePoints) *codePoints = n;
    return true;
}

std::optional<RegisterRequest> ParseRegister(std::string_view body, std::string& error) {
    RegisterRequest r;
    if (body.empty()) return r;
    auto j = Object(body, error);
    if (!j) return std::nullopt;
    if (!Text(*j, "inviter", 16, r.inviterCode, error, true)) return std::nullopt;
    return r;
}

std::optional<ClaimRequest> ParseClaim(std::string_view body, std::string& error) {
    ClaimRequest r;
    if (body.empty()) return r;
    auto j = Object(body, error);
    if (!j) return std::nullopt;
    if (!Text(*j, "claim", 64, r.claim, error, true)) return std::nullopt;
    // A claim is either empty or 8 to 64 characters long; the upper bound was set in the call to
    // Text.
    const bool wellFormed =
        r.claim.empty() || (r.claim.size() >= 8 && std::all_of(r.claim.begin(), r.claim.end(), [](char c) {
                                return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
                            }));
    if (!wellFormed) {
        error = "bad_claim";
        return std::nullopt;
    }
    return r;
}

std::optional<ProfileRequest> ParseProfile(std::string_view body, std::string& error) {
    auto j = Object(body, error);
    if (!j) return std::nullopt;
    ProfileRequest r;
    std::string name;
    // A code point takes at most four bytes, so a name within the limit always fits. Blanks around
    // it count here, as trimming comes later.
    if (!Text(*j, "name", kMaxNameCodePoints * 4, name, error, false)) return std::nullopt;
    r.name = Trim(name);
    size_t n = 0;
    IsCleanUtf8(r.name, &n);
    if (n == 0 || n > kMaxNameCodePoints) {
        error = "name_length";
        return std::nullopt;
    }
    int64_t avatar = 0;
    if (!Int(*j, "avatar", 0, 4, avatar, error, 0)) return std::nullopt;
    r.avatar = static_cast<int>(avatar);
    return r;
}

std::optional<ScoreRequest> ParseScore(std::string_view body, std::string& error) {
    auto j = Object(body, error);
    if (!j) return std::nullopt;
    ScoreRequest r;
    // A body with `score` reports a total, and `levelScore` is then ignored even if present.
    if (j->contains("score")) {
        int64_t total = 0, level = 0;
        if (!Int(*j, "score", 0, std::numeric_limits<int32_t>::max(), total, error)) return std::nullopt;
        if (!Int(*j, "level", 0, 100000, level, error, 0)) return std::nullopt;
        r.total = total;
        r.level = static_cast<int>(level);
        return r;
    }
    auto it = j->find("levelScore");
    if (it == j->end() || !it->is_number()) {
        error = "bad_levelScore";
        return std::nullopt;
    }
    r.levelScore = it->get<double>();
    if (!std::isfinite(r.levelScore) || r.levelScore < 0 || r.levelScore > 1e9) {
        error = "bad_levelScore";
        return std::nullopt;
    }
    int64_t ws = 0, level = 0;
    if (!Int(*j, "wordStackScore", 0, std::numeric_limits<int32_t>::max(), ws, error, 0)) return std::nullopt;
    if (!Int(*j, "level", 0, 100000, level, error, 0)) return std::nullopt;
    r.wordStackScore = ws;
    r.level = static_cast<int>(level);
    return r;
}

std::optional<DailyResultRequest> ParseDailyResult(std::string_view body, std::string& error) {
    auto j = Object(body, error);
    if (!j) return std::nullopt;
    DailyResultRequest r;
    if (!Int(*j, "exam", 1, 10000000, r.exam, error)) return std::nullopt;
    // These bounds suit DailyKey: 86400 seconds lies below its span of 100000, so no accepted time
    // is clamped, and the largest key, 100000099999, is still exact as a sorted-set score.
    if (!Int(*j, "score", 0, 1000000, r.score, error)) return std::nullopt;
    if (!Int(*j, "seconds", 0, 86400, r.seconds, error)) return std::nullopt;
    return r;
}

bool IsReportKind(std::string_view kind) {
    return kind == "wrong_meaning" || kind == "not_a_word" || kind == "offensive" || kind == "missing_word";
}

std::optional<ReportRequest> ParseReport(std::string_view body, std::string& error) {
    auto j = Object(body, error);
    if (!j) return std::nullopt;
    ReportRequest r;
    if (!Text(*j, "word", kMaxWordBytes, r.word, error, false)) return std::nullopt;
    r.word = Trim(r.word);
    if (r.word.empty()) {
        error = "bad_word";
        return std::nullopt;
    }
    // Replaces the code that Text set, so a missing kind is reported as bad_kind too.
    if (!Text(*j, "kind", 32, r.kind, error, false) || !IsReportKind(r.kind)) {
        error = "bad_kind";
        return std::nullopt;
    }
    int64_t level = 0;
    if (!Int(*j, "level", 0, 100000, level, error, 0)) return std::nullopt;
    r.level = static_cast<int>(level);
    if (!Text(*j, "note", kMaxNoteBytes, r.note, error, true)) return std::nullopt;
    return r;
}

std::optional<std::string> ParseBearer(std::string_view header) {
    constexpr std::string_view kPrefix = "Bearer ";
    // The header must be exactly 7 + 64 = 71 characters, and the loop then takes lowercase hex
    // only.
    if (header.size() != kPrefix.size() + 64 || header.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    std::string_view tok = header.substr(kPrefix.size());
    for (char c : tok)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    return std::string(tok);
}

std::optional<int64_t> ParsePlayerId(std::string_view header) {
    // Fifteen digits stay far below the int64_t limit, so the loop cannot overflow. Leading zeros
    // are accepted: "007" gives 7.
    if (header.empty() || header.size() > 15) return std::nullopt;
    int64_t v = 0;
    for (char c : header) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v <= 0) return std::nullopt;
    return v;
}

int64_t TotalScore(float levelScore, int32_t wordStackScore) {
    // A float holds every whole number only up to 16777216, so 16777216 + 1 stays 16777216. In the
    // default rounding mode nearbyint then takes halves to the even side: 2.5 gives 2 and 3.5
    // gives 4.
    float sum = levelScore + static_cast<float>(wordStackScore);
    return static_cast<int64_t>(std::nearbyint(sum));
}

}  // namespace qbs
