/*
 * Sends each line through Write, which counts it and passes it to the one installed sink or,
 * without one, to stderr. Sink and counts share a single static state, built on first use. Only
 * level sinks are stored: SetSink wraps a plain one on the way in and unwraps it on the way out.
 */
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
    // Counted before the sink runs, so a line whose sink throws still counts.
    ++s.counts[static_cast<int>(level)];
    if (s.sink) {
        s.sink(level, line);
        return;
    }
    // A string_view need not end in a null, so the precision bounds what is printed.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

uint64_t Log::Count(LogLevel level) { return State().counts[static_cast<int>(level)]; }

void Log::ResetCounts() {
    for (auto& c : State().counts) c = 0;
}

namespace {
// Named adapters, so a sink handed back by one setter and restored through the other comes
// back as it was (a level sink keeps its levels).
struct PlainAsLevel {
    Log::Sink plain;
    void operator()(LogLevel, std::string_view l) const { plain(l); }
};
struct LevelAsPlain {
    Log::LevelSink level;
    void operator()(std::string_view l) const { level(LogLevel::Info, l); }
};
}  // namespace

Log::Sink Log::SetSink(Sink sink) {
    LevelSink next;
    // A wrapper handed out earlier is opened rather than wrapped again, otherwise the level sink
    // inside would see each line as Info.
    if (auto* back = sink.target<LevelAsPlain>()) next = back->level;
    else if (sink) next = PlainAsLevel{std::move(sink)};
    LevelSink old = SetLevelSink(std::move(next));
    // Wrapping an empty sink would give one that tests as set but throws when called.
    if (!old) return {};
    if (auto* back = old.target<PlainAsLevel>()) return back->plain;
    return LevelAsPlain{std::move(old)};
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
