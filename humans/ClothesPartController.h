#pragma once
#include "framework/SharedEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"

namespace Tumbleworks {

/// One worn piece of a clothes set on one body part. A body part asks its armour piece only for
/// its health and material; the set and its pieces' own behaviour build on this.
class ClothesPartController : public Platform::Behaviour {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<ClothesPartController>& t);

    /// Damage goes to the piece while this is above 0.
    float currentHealth = 0;
    MaterialType materialType = MaterialType::Fabric;
};

}  // namespace Tumbleworks
