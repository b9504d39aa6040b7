/*
 * Queues players' word reports in a file and posts them to the server one by one. Add clips and
 * saves a report first and only then starts SendPending, so a failed sending leaves it on disk;
 * Start tries again with whatever is waiting. The shared sending_ flag lets just one sending
 * routine work at a time.
 */
#include "services/WordReports.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "services/OnlineSettings.h"
#include "services/ServerSession.h"

namespace qb {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Indexed by the value of Kind, so the order must follow the enum. The file stores the number and
// the server gets the name, so reordering the enum would change the meaning of reports already
// saved.
constexpr const char* kKinds[] = {"wrong_meaning", "not_a_word", "offensive", "missing_word"};

// Cuts to a byte limit without leaving half a UTF-8 letter, on which the JSON dump would throw.
// One ASCII letter and 40 two-byte letters make 81 bytes; cut to 80, the text ends in a lone lead
// byte, which is dropped too, leaving 79.
std::string Clip(std::string s, std::size_t maxBytes) {
    if (s.size() <= maxBytes) return s;
    s.resize(maxBytes);
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();  // whole letters
    if (!s.empty() && static_cast<unsigned char>(s.back()) >= 0xC0) s.pop_back();
    return s;
}

}  // namespace

std::string WordReports::KindName(Kind kind) { return kKinds[static_cast<int>(kind)]; }

fs::path WordReports::File() { return Engine::Get().dataDir() / kFileName; }

std::vector<WordReports::Report> WordReports::Pending() {
    std::ifstream in(File(), std::ios::binary);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    json list = json::parse(text.str(), nullptr, false);
    std::vector<Report> out;
    if (!list.is_array()) return out;
    for (const json& j : list) {
        if (!j.is_object() || !j["word"].is_string() || !j["kind"].is_number_integer()) continue;
        const int kind = j["kind"].get<int>();
        // A number outside the enum would index past the end of kKinds in KindName.
        if (kind < 0 || kind > 3) continue;
        out.push_back(
            {j["word"].get<std::string>(), static_cast<Kind>(kind), j.value("level", 0), j.value("note", "")});
    }
    return out;
}

bool WordReports::Store(const std::vector<Report>& reports) {
    json list = json::array();
    for (const Report& r : reports)
        list.push_back({{"word", r.word}, {"kind", static_cast<int>(r.kind)}, {"level", r.level}, {"note", r.note}});
    const std::string text = list.dump();
    return AtomicFile::Write(File(), std::vector<std::uint8_t>(text.begin(), text.end()));
}

bool WordReports::Add(const Report& report) {
    Report r{Clip(report.word, 80), report.kind, report.level, Clip(report.note, 200)};
    if (r.word.empty()) return false;
    std::vector<Report> all = Pending();
    all.push_back(std::move(r));
    // New reports are appended, so the oldest stand in front: with 201 in the list, the first one
    // goes.
    if (all.size() > kMaxPending) all.erase(all.begin(), all.end() - kMaxPending);
    if (!Store(all)) return false;
    // Without a component to run the routine the report simply waits in the file; the result tells
    // only that it was saved, not that it was sent.
    if (WordReports* sender = instance.get(); sender && !sending_) sender->StartRoutine(SendPending());
    return true;
}

Routine WordReports::SendPending() {
    if (sending_ || !OnlineSettings::NetworkReachable()) co_return;
    // Cleared however the routine ends (also when its scene goes first).
    struct Sending {
        Sending() { sending_ = true; }
        ~Sending() { sending_ = false; }
    } guard;
    if (!ServerSession::SignedIn()) {
        // Shared with the callback, so an answer that arrives after the routine has ended does not
        // write into its destroyed frame.
        auto ok = std::make_shared<bool>(false);
        co_await ServerSession::SignIn([ok](bool b) { *ok = b; });
        if (!*ok) co_return;
    }
    const std::vector<Report> batch = Pending();
    std::vector<Report> left;
    for (const Report& r : batch) {
        json body{{"word", r.word}, {"kind", KindName(r.kind)}, {"level", r.level}, {"note", r.note}};
        // Starts at 0, which counts as not done, so a call that brings no answer keeps the report.
        auto status = std::make_shared<long>(0);
        co_await ServerSession::Call("POST", "/api/report", body.dump(), true,
                                     [status](const ServerSession::Answer& a) { *status = a.status; });
        // Taken, or refused for its content (it would never be taken): it leaves the file. No
        // answer, a busy server or a limit: it waits for the next try.
        const bool done = (*status >= 200 && *status < 300) || *status == 400 || *status == 413 || *status == 422;
        if (!done) left.push_back(r);
    }
    // Reports added while these were on their way (appended after them) stay in the file.
    const std::vector<Report> now = Pending();
    for (std::size_t i = batch.size(); i < now.size(); ++i) left.push_back(now[i]);
    // The file is rewritten only after the whole batch, so a routine that ends halfway loses no
    // report.
    Store(left);
    if (left.empty()) Log::Info("word reports: all sent");
}

void WordReports::Awake() {
    if (!instance) instance = this;
}

void WordReports::OnDestroy() {
    // Only the registered component clears the handle; a second one being destroyed leaves the
    // first in place.
    if (instance.get() == this) instance.reset();
}

void WordReports::Start() {
    if (!Pending().empty()) StartRoutine(SendPending());
}

}  // namespace qb
