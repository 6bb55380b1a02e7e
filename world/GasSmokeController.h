#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"

namespace Tumbleworks {

/// On a pooled puff of poison gas: every human part that enters its trigger is poisoned (the
/// human's own rule decides whether it takes).
class GasSmokeController : public Platform::Behaviour {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<GasSmokeController>&) {}

    void OnTriggerEnter2D(Platform::Collider2D* other) override;
};

}  // namespace Tumbleworks
