#pragma once
#include <string>

namespace qb {

// Where the game's server is and how long a request may take. The address comes from the
// settings file ("online" section: "server", "timeoutSeconds"); `--server URL` overrides it for a
// run. Every address of the online features is derived from it.
class OnlineSettings {
public:
    static std::string ServerUrl();  // without a trailing "/"
    static void SetServerOverride(const std::string& url);
    static bool HasServerOverride();
    // Seconds a request may take before it counts as failed.
    static long TimeoutSeconds();
    static void SetTimeoutOverride(long seconds);
    // Whether the device reports a network. A desktop build always has one; a headless run only
    // when it was given a server to talk to.
    static bool NetworkReachable();
    static void SetHeadless(bool headless);

    static std::string StatusUrl();                      // the connectivity probe page
    static std::string VersionUrl();                     // the version file
    static std::string TimeUrl();                        // the server time script
    static std::string ParamsUrl();                      // the remote parameter file
    static std::string ApiUrl(const std::string& path);  // "/api/..." on the server
};

}  // namespace qb
