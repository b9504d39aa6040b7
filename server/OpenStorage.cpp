#include <filesystem>
#include <regex>
#include <stdexcept>

#include "RedisStorage.h"
#include "SqliteStorage.h"

namespace qbs {

std::unique_ptr<Storage> OpenStorage(const std::string& location, const std::string& dataDir, int connections) {
    if (location.empty() || location == "sqlite") {
        std::filesystem::create_directories(dataDir);
        return std::make_unique<SqliteStorage>((std::filesystem::path(dataDir) / "quillet-server.db").string());
    }
    static const std::regex kRedis(R"(^redis://([A-Za-z0-9.\-]+|\[[0-9A-Fa-f:]+\]):([0-9]{1,5})(/([0-9]{1,2}))?/?$)");
    std::smatch m;
    if (std::regex_match(location, m, kRedis)) {
        // Five digits at most cannot overflow stoi, but 70000 matches the pattern, hence the range
        // check.
        int port = std::stoi(m[2].str());
        if (port < 1 || port > 65535) throw std::runtime_error("bad redis port in " + location);
        std::string host = m[1].str();
        // Strips the brackets of an IPv6 address: [::1] becomes ::1.
        if (host.front() == '[') host = host.substr(1, host.size() - 2);
        return std::make_unique<RedisStorage>(host, port, m[4].matched ? std::stoi(m[4].str()) : 0, connections);
    }
    throw std::runtime_error("unknown storage \"" + location + "\" (use sqlite or redis://HOST:PORT)");
}

}  // namespace qbs
