/*
 * Routes damage through SetHealth, which stores the new value before it calls BreakObject, so an
 * override can read it.
 */
#include "playfield/PartObjectController.h"

#include "platform/core/ComponentRegistry.h"

namespace Tumbleworks {

void PartObjectController::DescribeType(Platform::ComponentTypeBuilder<PartObjectController>& t) {
    t.Field("maxHealth", &PartObjectController::maxHealth);
}

void PartObjectController::OnEnable() { currentHealth = maxHealth; }

void PartObjectController::SetHealth(float value) {
    currentHealth = value;
    // Health is not clamped: 10 less 15 damage is stored as -5.
    if (currentHealth <= 0) BreakObject();
}

void PartObjectController::TakeDamage(float _damage, Platform::Vector2, SourceTakeDamage) {
    SetHealth(currentHealth - _damage);
}

}  // namespace Tumbleworks
