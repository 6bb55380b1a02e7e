#pragma once
#include "platform/core/Behaviour.h"
#include "platform/tween/TweenHandle.h"

namespace VexaFramework {

/// Returns its object to its pool timeDelay seconds after each activation (real time with
/// ignoreTimescale); returned early by someone else, the pending call dies with the disabling.
class AutoDeSpawn : public Platform::Behaviour {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<AutoDeSpawn>& t);
    float timeDelay = 1;
    bool ignoreTimescale = false;
    Platform::TweenHandle tweenDelay;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace VexaFramework
