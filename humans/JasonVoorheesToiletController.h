#pragma once
#include <vector>

#include "humans/BaseToiletCarrier.h"

namespace Platform {
class Animator;
class ConstantForce2D;
}  // namespace Platform

namespace Tumbleworks {

class IGunSeparate;
class ISawSeparate;

/// The claw and saw toilet: it drives forward on a constant force while active, and its auto
/// attack switches the clawed arm, the saws and the main gun on together. It answers the
/// live-object questions through its rider and ignores every command once the rider is dead.
///
/// Template contract: the carrier body with a ConstantForce2D; a rider below it; "containClaw"
/// with an Animator; "mainGun" with a gun built into a character; saws built into a character,
/// their blades colliders of the carrier's body. The item row's para1 is the driving force.
class JasonVoorheesToiletController : public BaseToiletCarrier {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<JasonVoorheesToiletController>& t);

    Platform::Ref<Platform::ConstantForce2D> mConstanceForce2d;
    float forceMove = 0;
    Platform::Ref<Platform::Animator> animatorClaw;
    IGunSeparate* mainGun = nullptr;
    std::vector<ISawSeparate*> chainSaws;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;
    void OnCollisionExit2D(Platform::Collision2D& collision) override;

    /// Drives forward by the facing at this moment; a later flip keeps the force as it is.
    void Active() override;
    void Deactive() override;
    void AutoAttack(bool isActive) override;
    /// Stops the machinery; the rider lives on.
    void Dead() override;

protected:
    void KeepRiders() override { KeepFirstRider(); }

private:
    void ClawMoving(bool isOn);
    void SawsOn(bool isOn);
    void SetDrive(float x);
};

}  // namespace Tumbleworks
