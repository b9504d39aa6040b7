#pragma once
#include <functional>
#include <string>

namespace qb {

// The system clipboard (SDL). Tests and runs without a window install a sink instead.
class Clipboard {
public:
    static bool SetText(const std::string& text);
    static void SetSink(std::function<void(const std::string&)> sink);
    static const std::string& LastText();
};

}  // namespace qb
