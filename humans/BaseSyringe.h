#pragma once
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "playfield/BaseObjectController.h"
#include "playfield/PierceJoints.h"

namespace Platform {
class FrictionJoint2D;
class GameObject;
class SliderJoint2D;
}  // namespace Platform

namespace Tumbleworks {

/// The acid, death, zombie and revive syringes: a needle that touches something pierceable
/// sticks in, held by a slider joint along the syringe's own axis (it may slide in and out
/// between limits) and one friction joint that makes it drag, and injects its serum into a body
/// part at the contact point. It falls out when it slides out too far or its target goes.
/// Active throws it needle first at the nearest human.
///
/// Template contract, besides the base's: the needle's collider on an object tagged "Blade"
/// (only its contacts pierce); the slide limits, the fall-out distance and the friction values.
class BaseSyringe : public BaseObjectController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<BaseSyringe>& t);

    /// How near a human must be for Active to throw the syringe at it, and how fast.
    static constexpr float RadiusSyringeAutoFly = 1.5f, kThrowSpeed = 6;
    /// The pull-out check starts this long after a piercing.
    static constexpr float kCheckOutDelay = 0.03f;

    // State, in declaration order.
    Platform::Ref<Platform::SliderJoint2D> sliderJoint2D;
    bool isPierce = false;
    /// Along the syringe's up axis, in its unscaled local units.
    float minLimitSlider = 0, maxLimitSlider = 0;
    float jointTranslationBreak = 0;
    float maxForce = 0, maxTorque = 0;
    int maxObjectPirce = 1;
    /// The pierced objects and their joints, each object once.
    PierceJoints::List dictSliderJoints;
    Platform::Ref<Platform::FrictionJoint2D> frictionJoint2D;

    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    void Resize(float _scale) override;
    void OnDisable() override;
    bool IsHumanCanHold() override { return dictSliderJoints.empty() && !isHumanHolding; }
    void HumanPickup(int layerHuman, IHumanController* humanScript) override;
    void FlipVerticle() override;
    bool IsVerticleObject() override { return true; }
    void Active() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;

    /// A needle contact with that object at the world point (public for tests, which place
    /// contacts exactly).
    void Pierce(Platform::GameObject* other, Platform::Vector2 point);
    /// Pulls the syringe out of everything it pierces.
    void ResetConnectJoint();
    /// Waits, then every frame lets the object go when it is gone or the needle slid out.
    Platform::Routine ieCheckOutObject(Platform::Ref<Platform::SliderJoint2D> joint,
                                       Platform::Ref<Platform::GameObject> object);

private:
    void Inject(Platform::GameObject* other, Platform::Vector2 point);
    void FallOut(Platform::GameObject* object);
};

}  // namespace Tumbleworks
