#pragma once

#include <functional>
#include <string_view>

namespace qb {

// Developer diagnostics. Lines go to stderr unless a sink is installed (tests capture them).
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(Level level, std::string_view message);

    // Replaces the sink and returns the previous one; an empty sink restores stderr output.
    static Sink SetSink(Sink sink);
};

}  // namespace qb
