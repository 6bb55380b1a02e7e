#include "platform/core/Log.h"

#include <cstdio>

namespace Platform {

namespace {
struct LogState {
    Log::LevelSink sink;
    uint64_t counts[3] = {0, 0, 0};
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    ++s.counts[static_cast<int>(level)];
    if (s.sink) {
        s.sink(level, line);
        return;
    }
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

uint64_t Log::Count(LogLevel level) { return State().counts[static_cast<int>(level)]; }

void Log::ResetCounts() {
    for (auto& c : State().counts) c = 0;
}

Log::Sink Log::SetSink(Sink sink) {
    LevelSink old = SetLevelSink(sink ? LevelSink([sink](LogLevel, std::string_view l) { sink(l); }) : LevelSink());
    if (!old) return {};
    return [old](std::string_view l) { old(LogLevel::Info, l); };
}

Log::LevelSink Log::SetLevelSink(LevelSink sink) {
    LevelSink old = std::move(State().sink);
    State().sink = std::move(sink);
    return old;
}

LogCounter::LogCounter() {
    for (int i = 0; i < 3; ++i) start_[i] = Log::Count(static_cast<LogLevel>(i));
}

uint64_t LogCounter::Since(LogLevel level) const { return Log::Count(level) - start_[static_cast<int>(level)]; }

}  // namespace Platform
