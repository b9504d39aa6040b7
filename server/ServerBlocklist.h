#pragma once
#include <functional>
#include <string>

namespace qbs {

// The check of display names against the game's content blocklist (from the game data folder).
std::function<bool(const std::string&)> ServerNameCheck(const std::string& assetsDir);

}  // namespace qbs
