#pragma once
#include "framework/SharedEnums.h"
#include "platform/core/Vector2.h"

namespace Tumbleworks {

/// Something that takes damage from contacts, projectiles and blasts.
class IDamage {
public:
    virtual ~IDamage() = default;
    /// The amount at the world point of the hit, from that kind of source.
    virtual void TakeDamage(float _damage, Platform::Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) = 0;
};

}  // namespace Tumbleworks
