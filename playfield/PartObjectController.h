#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "playfield/IDamage.h"

namespace Tumbleworks {

/// A damageable part of a larger machine: loses the damage it takes and calls BreakObject each
/// time a hit leaves it at 0 or below. maxHealth is set on the template.
class PartObjectController : public Platform::Behaviour, public IDamage {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<PartObjectController>& t);

    float currentHealth = 0;
    float maxHealth = 0;

    float Health() const { return currentHealth; }
    void SetHealth(float value);

    void TakeDamage(float _damage, Platform::Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) override;
    /// What the part does when it has no health left; nothing here.
    virtual void BreakObject() {}

    void OnEnable() override;
};

}  // namespace Tumbleworks
