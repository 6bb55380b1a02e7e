#pragma once
#include "framework/SharedEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"

namespace Tumbleworks {

/// The base of the touch powers: pooled templates spawned where the finger touches, never
/// registered, selected or saved. Each acts in its enable step, so every spawn acts anew.
/// damage and radiusEffect come from the item row (damage, para1).
class BasePowerItemController : public Platform::Behaviour {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BasePowerItemController>& t);

    ObjectID objectID = ObjectID::None;
    float damage = 0;
    float radiusEffect = 0;

    void Awake() override;
};

}  // namespace Tumbleworks
