#pragma once
#include <functional>
#include <string>

namespace qb {

// Hands an address to the system (browser, store app). Tests and headless runs install a sink
// instead, so nothing leaves the process.
class UrlOpener {
public:
    static bool Open(const std::string& url);
    static void SetSink(std::function<void(const std::string&)> sink);
    static const std::string& LastOpened();
};

}  // namespace qb
