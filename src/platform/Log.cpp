/*
 * Formats log lines for stderr or hands them to an installed sink. The level functions all go
 * through Write, which shares the current sink with SetSink under one mutex.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace qb {

namespace {
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
const char* LevelName(Log::Level level) {
    switch (level) {
        case Log::Level::Info:
            return "INFO";
        case Log::Level::Warning:
            return "WARN";
        case Log::Level::Error:
            return "ERROR";
    }
    return "?";
}
}  // namespace

void Log::Info(std::string_view message) { Write(Level::Info, message); }
void Log::Warning(std::string_view message) { Write(Level::Warning, message); }
void Log::Error(std::string_view message) { Write(Level::Error, message); }

void Log::Write(Level level, std::string_view message) {
    // The sink is copied under the lock and called outside it, because the mutex is not recursive:
    // a sink that logs or calls SetSink would otherwise deadlock.
    Sink sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
    }
    if (sink) {
        sink(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    return std::exchange(CurrentSink(), std::move(sink));
}

}  // namespace qb
