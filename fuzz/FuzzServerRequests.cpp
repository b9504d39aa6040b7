// Fuzzes the server's request parsers: any bytes must give a request or an error code, never a
// crash, and what is accepted stays within the bounds the server relies on.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Requests.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    std::string err;
    if (auto p = qbs::ParseProfile(body, err)) {
        size_t n = 0;
        if (!qbs::IsCleanUtf8(p->name, &n) || n == 0 || n > qbs::kMaxNameCodePoints || p->avatar < 0 || p->avatar > 4)
            std::abort();
    }
    if (auto s = qbs::ParseScore(body, err))
        if (!(s->levelScore >= 0) || s->wordStackScore < 0) std::abort();
    if (auto d = qbs::ParseDailyResult(body, err))
        if (d->exam < 1 || d->score < 0 || d->seconds < 0) std::abort();
    if (auto r = qbs::ParseReport(body, err))
        if (!qbs::IsReportKind(r->kind) || r->word.empty() || r->word.size() > qbs::kMaxWordBytes) std::abort();
    qbs::ParseRegister(body, err);
    if (auto t = qbs::ParseBearer(body))
        if (t->size() != 64) std::abort();
    if (auto id = qbs::ParsePlayerId(body))
        if (*id <= 0) std::abort();
    return 0;
}
