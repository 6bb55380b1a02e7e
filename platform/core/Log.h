#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

/// Plain debug log lines (no levels). Tests can capture them.
class Log {
public:
    static void Info(std::string_view line);
    /// Replaces the output; returns the previous sink. A null sink restores stderr.
    using Sink = std::function<void(std::string_view)>;
    static Sink SetSink(Sink sink);
};

/// Runs f and logs anything it throws, so one faulty callback never takes down the loop.
/// Returns false when f threw.
template <class F>
bool Guarded(const char* where, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Info(std::string(where) + ": " + e.what());
    } catch (...) {
        Log::Info(std::string(where) + ": unknown exception");
    }
    return false;
}

}  // namespace Platform
