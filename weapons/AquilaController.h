#pragma once
#include "platform/core/Ref.h"
#include "playfield/BaseObjectController.h"
#include "playfield/IThrowWeapon.h"

namespace Platform {
class Collision2D;
class FixedJoint2D;
}  // namespace Platform

namespace Tumbleworks {

/// The thrown blade: any contact with a total impulse above kMinImpulse wounds, and while free
/// it sticks into the first pierceable thing it touches. A human's auto attack throws it.
class AquilaController : public BaseObjectController, public IThrowWeapon {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<AquilaController>& t);
    static constexpr float kMinImpulse = 1, kBreak = 250, kSpin = 5000;

    /// Throw speed: the item row's para1.
    float forceThrow = 0;
    Platform::Ref<Platform::FixedJoint2D> fixedJoint;

    void Awake() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void Hit(Platform::GameObject* other, Platform::Vector2 point, float impulse);
    bool IsStuck() const;

    void Throw(float parentControllScale) override;
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    bool IsHumanCanHold() override { return !isHumanHolding; }
    void HumanPickup(int layerHuman, IHumanController* humanScript) override;
};

}  // namespace Tumbleworks
