/*
 * Downloads the parameter file and copies the listed string values into PlayerPrefs; offline, or
 * on a failed or empty answer, the stored values stay as they were.
 */
#include "services/GTil.h"

#include <nlohmann/json.hpp>

#include "platform/PlayerPrefs.h"
#include "platform/core/Component.h"
#include "platform/net/HttpRequest.h"
#include "services/OnlineSettings.h"

namespace qb {

void GTil::Init(Component* behaviour) {
    if (!behaviour || !OnlineSettings::NetworkReachable()) return;
    behaviour->StartRoutine(Fetch(OnlineSettings::ParamsUrl()));
}

Routine GTil::Fetch(std::string url) {
    auto req = HttpRequest::Get(url, {}, OnlineSettings::TimeoutSeconds());
    co_await WaitUntil([req] { return req->done(); });
    if (req->error.empty() && !req->body.empty()) Apply(req->body);
}

bool GTil::Apply(const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value instead of throwing.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    for (const char* key : kKeys) {
        auto it = j.find(key);
        // A missing or non-string member leaves its earlier stored value in place.
        if (it != j.end() && it->is_string()) PlayerPrefs::SetString(key, it->get<std::string>());
    }
    return true;
}

}  // namespace qb
