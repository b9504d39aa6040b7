/*
 * Works out the server address and request timeout, with values set for the run going before the
 * settings file. The overrides are plain globals without a lock, and the address functions ask
 * ServerUrl at each call, so a new override takes effect at once.
 */
#include "services/OnlineSettings.h"

#include "platform/Settings.h"

namespace qb {

namespace {
std::string g_override;
long g_timeout = 0;
bool g_headless = false;
const char* kDefaultServer = "http://127.0.0.1:8765";

// Drops trailing slashes so that a path starting with "/" joins with a single one.
std::string Trimmed(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}
}  // namespace

std::string OnlineSettings::ServerUrl() {
    if (!g_override.empty()) return g_override;
    return Trimmed(Settings::Shared().GetString("online", "server", kDefaultServer));
}

// An empty address, or one of slashes only, removes the override.
void OnlineSettings::SetServerOverride(const std::string& url) { g_override = Trimmed(url); }
bool OnlineSettings::HasServerOverride() { return !g_override.empty(); }

long OnlineSettings::TimeoutSeconds() {
    if (g_timeout > 0) return g_timeout;
    int s = Settings::Shared().GetInt("online", "timeoutSeconds", 10);
    // A configured 0 or negative number falls back to 10 seconds.
    return s > 0 ? s : 10;
}

void OnlineSettings::SetTimeoutOverride(long seconds) { g_timeout = seconds; }

// Reports what the run mode allows; no connection is tried.
bool OnlineSettings::NetworkReachable() { return !g_headless || HasServerOverride(); }
void OnlineSettings::SetHeadless(bool headless) { g_headless = headless; }

std::string OnlineSettings::StatusUrl() { return ServerUrl() + "/status.html"; }
std::string OnlineSettings::VersionUrl() { return ServerUrl() + "/utility/appversion.txt"; }
std::string OnlineSettings::TimeUrl() { return ServerUrl() + "/time/gettime.php"; }
std::string OnlineSettings::ParamsUrl() { return ServerUrl() + "/utility/params.json"; }
std::string OnlineSettings::ApiUrl(const std::string& path) { return ServerUrl() + path; }

}  // namespace qb
