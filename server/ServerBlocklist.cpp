/*
 * Loads the word blocklist once and returns a function that is true for names it does not block.
 * The shared pointer keeps the list alive for as long as a copy of that function exists.
 */
#include "ServerBlocklist.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "game/WordBlocklist.h"

namespace qbs {

std::function<bool(const std::string&)> ServerNameCheck(const std::string& assetsDir) {
    std::string path = (std::filesystem::path(assetsDir) / "content" / "blocklist.txt").string();
    std::string error;
    auto list = qb::WordBlocklist::LoadFile(path, &error);
    // No display name is taken without the check.
    if (!list) throw std::runtime_error("cannot read the content blocklist " + path + ": " + error);
    auto shared = std::make_shared<qb::WordBlocklist>(std::move(*list));
    return [shared](const std::string& name) { return !shared->BlocksName(name); };
}

}  // namespace qbs
