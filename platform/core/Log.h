#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

/// How serious a log line is: chatter, a refused value or call, a failed operation.
enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

/// Debug log lines with a level. Each level keeps a count, so tests assert on counts instead of
/// on wording. Tests can also capture the lines.
class Log {
public:
    static void Info(std::string_view line);
    /// A value or call refused (and clamped, skipped or replaced); the program goes on.
    static void Warning(std::string_view line);
    /// An operation that failed (a file not written, a resource missing, a callback that threw).
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    /// Lines written at a level since start or the last ResetCounts.
    static uint64_t Count(LogLevel level);
    static void ResetCounts();

    /// Replaces the output; returns the previous sink. A null sink restores stderr.
    /// The sink sees the bare line; stderr gets a level prefix for warnings and errors.
    /// A level sink returned here and set again keeps its levels.
    using Sink = std::function<void(std::string_view)>;
    static Sink SetSink(Sink sink);
    using LevelSink = std::function<void(LogLevel, std::string_view)>;
    /// Like SetSink, for a sink that wants the level too. Replaces either kind of sink.
    static LevelSink SetLevelSink(LevelSink sink);
};

/// Counts the lines of each level written while it lives (the difference of the global counts).
class LogCounter {
public:
    LogCounter();
    uint64_t infos() const { return Since(LogLevel::Info); }
    uint64_t warnings() const { return Since(LogLevel::Warning); }
    uint64_t errors() const { return Since(LogLevel::Error); }
    uint64_t Since(LogLevel level) const;

private:
    uint64_t start_[3];
};

/// Runs f and logs anything it throws, so one faulty callback never takes down the loop.
/// Returns false when f threw.
template <class F>
bool Guarded(const char* where, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string(where) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string(where) + ": unknown exception");
    }
    return false;
}

}  // namespace Platform
