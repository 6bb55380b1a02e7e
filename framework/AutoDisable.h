#pragma once
#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"

namespace VexaFramework {

/// Deactivates its object timeDelay seconds after each activation (real time with
/// ignoreTimescale); it does not return the object to a pool.
class AutoDisable : public Platform::Behaviour {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<AutoDisable>& t);
    float timeDelay = 1;
    bool ignoreTimescale = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Routine DisableLater();
};

}  // namespace VexaFramework
