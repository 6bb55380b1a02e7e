#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Platform {

/// Progress of work finished on a later frame (a scene load).
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    /// 0 while pending, 1 once done.
    float progress() const { return done_ ? 1.0f : 0.0f; }
    /// Empty on success; what went wrong otherwise (the operation still completes).
    const std::string& error() const { return error_; }
    /// Runs the callback once when the operation completes, at once when it already has.
    void OnCompleted(std::function<void()> callback);

    /// Marks the operation done and runs the waiting callbacks (for the code doing the work).
    void Complete(std::string error = {});

private:
    bool done_ = false;
    std::string error_;
    std::vector<std::function<void()>> callbacks_;
};

}  // namespace Platform
