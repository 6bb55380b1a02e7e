#pragma once
#include "playfield/BaseObjectController.h"

namespace Platform {
class Collision2D;
}

namespace Tumbleworks {

/// The baseball bat: a blade hit with a total impulse above kMinImpulse wounds; it never sticks.
///
/// Template contract, besides the base's: the barrel's collider on a child tagged "Blade".
class BaseballBatController : public BaseObjectController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BaseballBatController>& t);
    static constexpr float kMinImpulse = 5;

    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void BladeHit(Platform::GameObject* other, Platform::Vector2 point, float impulse);

    MaterialType GetMaterialObject() override { return MaterialType::Wood; }
    bool IsHumanCanHold() override { return !isHumanHolding; }
    void FlipVerticle() override;
    bool IsVerticleObject() override { return true; }
};

}  // namespace Tumbleworks
