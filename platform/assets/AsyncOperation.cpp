/*
 * Completion happens once; a repeated Complete returns early and keeps the first error.
 */
#include "platform/assets/AsyncOperation.h"

#include "platform/core/Log.h"

namespace Platform {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (!callback) return;
    if (done_) Guarded("operation completed", callback);
    else callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Complete(std::string error) {
    if (done_) return;
    // Set before the callbacks run, so they see the final state, and one registering another
    // callback has it run at once.
    done_ = true;
    error_ = std::move(error);
    auto waiting = std::move(callbacks_);
    callbacks_.clear();
    for (auto& c : waiting) Guarded("operation completed", c);
}

}  // namespace Platform
