#pragma once
#include <string>

namespace Platform {

/// Answered by components that take animation events: an animator calls it on every component
/// of its object that answers it (enabled or not) when its clip passes an event, with the
/// event's function name ("Despawn", "Hide"). Behaviours derive from it next to Behaviour.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& function) = 0;
};

}  // namespace Platform
