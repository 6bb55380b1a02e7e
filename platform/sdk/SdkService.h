#pragma once

namespace Platform {

/// Base of the outside-service stand-ins: each gets a tick on the main loop every frame,
/// right after the dispatcher has drained.
class SdkService {
public:
    virtual ~SdkService() = default;
    virtual void Tick() {}
};

}  // namespace Platform
