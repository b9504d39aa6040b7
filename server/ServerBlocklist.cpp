#include "ServerBlocklist.h"

namespace qbs {

std::function<bool(const std::string&)> ServerNameCheck(const std::string&) {
    return [](const std::string&) { return true; };
}

}  // namespace qbs
