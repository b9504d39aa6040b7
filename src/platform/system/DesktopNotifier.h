#pragma once
#include <functional>
#include <string>

namespace qb {

// Desktop notifications through the freedesktop notification service on the session bus
// (org.freedesktop.Notifications). Without a session bus nothing is shown and nothing fails.
// Tests install a sink instead, so nothing leaves the process.
class DesktopNotifier {
public:
    // Whether a notification can be shown: a sink, or a reachable session bus.
    static bool Available();
    static bool Notify(const std::string& appName, const std::string& title, const std::string& body);
    static void SetSink(std::function<void(const std::string& title, const std::string& body)> sink);
};

}  // namespace qb
