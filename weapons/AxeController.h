#pragma once
#include "platform/core/Ref.h"
#include "playfield/BaseObjectController.h"

namespace Platform {
class Collision2D;
class FixedJoint2D;
}  // namespace Platform

namespace Tumbleworks {

/// The axe: a blade hit faster than kMinSpeed wounds; the first blade contact with something
/// pierceable sticks the axe in it by a fixed joint until the joint breaks or a human picks it up.
///
/// Template contract, besides the base's: the head's collider on a child tagged "Blade".
class AxeController : public BaseObjectController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<AxeController>& t);
    static constexpr float kMinSpeed = 3.5f, kBreak = 130;

    bool isPierce = false;
    Platform::Ref<Platform::FixedJoint2D> fixedJoint;

    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void OnJointBreak2D(Platform::Joint2D* joint) override;
    /// A blade contact with that object at the world point and relative speed (public for tests).
    void BladeHit(Platform::GameObject* other, Platform::Vector2 point, float relativeSpeed);

    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    bool IsHumanCanHold() override { return !isHumanHolding; }
    void HumanPickup(int layerHuman, IHumanController* humanScript) override;
    void FlipVerticle() override;
    bool IsVerticleObject() override { return true; }
};

}  // namespace Tumbleworks
