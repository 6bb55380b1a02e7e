#pragma once
#include <string>

namespace VexaFramework {

/// Records why start-up could not complete, writes it to the log and shows it on screen over
/// everything; the app reads it to end with a failure status.
class StartupStatus {
public:
    static void Fail(const std::string& why);
    static bool failed() { return failed_; }
    static const std::string& reason() { return reason_; }
    /// A new run (tests).
    static void Reset();

private:
    static void ShowOnScreen(const std::string& text);
    static inline bool failed_ = false;
    static inline std::string reason_;
};

}  // namespace VexaFramework
