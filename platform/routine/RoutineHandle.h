#pragma once
#include <cstdint>

namespace Platform {

/// Names one started routine. Ids are never reused, so a stale handle is harmless; an empty
/// handle (from a refused start) names nothing.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace Platform
