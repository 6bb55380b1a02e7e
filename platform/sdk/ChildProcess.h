#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

/// A helper program started with an argument vector (never through a shell) and watched
/// without blocking: its standard output is collected, its end polled.
class ChildProcess {
public:
    /// Full path of a program found in PATH, or empty.
    static std::string FindInPath(const std::string& name);
    /// Starts argv[0] (looked up in PATH). Null when it cannot start.
    static std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& argv, bool captureOutput);
    /// Starts a program nobody waits for; its end is reaped later by ReapDetached.
    static bool StartDetached(const std::vector<std::string>& argv);
    /// Collects detached programs that have ended (called every frame).
    static void ReapDetached();

    ~ChildProcess();
    /// Reads what is available and checks for the end; the exit code once ended.
    std::optional<int> Poll();
    const std::string& output() const { return output_; }

private:
    ChildProcess() = default;
    int pid_ = -1;
    int outFd_ = -1;
    std::optional<int> exit_;
    std::string output_;
};

}  // namespace Platform
