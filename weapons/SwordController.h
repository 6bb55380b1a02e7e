#pragma once
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "playfield/BaseObjectController.h"
#include "playfield/PierceJoints.h"

namespace Platform {
class Collision2D;
class FrictionJoint2D;
class GameObject;
class SliderJoint2D;
}  // namespace Platform

namespace Tumbleworks {

/// A blade that skewers what it stabs: a contact of its collider tagged "Blade" with something
/// pierceable wounds it and holds it on a slider joint along the blade's up axis, between two
/// limits, until it is pulled past the break distance, destroyed or deactivated. One friction
/// joint to the first target makes the sliding stiff. The held objects are saved by path and
/// anchor, three values each.
///
/// Template contract, besides the base's: the blade's collider on a child tagged "Blade", the
/// slide limits, the break distance and the friction values.
class SwordController : public BaseObjectController {
public:
    static void DescribeType(Platform::ComponentTypeBuilder<SwordController>& t);
    static constexpr float kCheckOutDelay = 0.03f;

    using HeldList = PierceJoints::List;

    // State, in declaration order.
    Platform::Ref<Platform::SliderJoint2D> sliderJoint2D;
    bool isPierce = false;
    /// Along the blade's up axis, in its unscaled local units.
    float minLimitSlider = 0, maxLimitSlider = 0;
    float jointTranslationBreak = 0;
    float maxForce = 0, maxTorque = 0;
    int maxObjectPirce = 15;
    /// The objects held now, each once, in the order they were pierced.
    HeldList dictSliderJoints;
    Platform::Ref<Platform::FrictionJoint2D> frictionJoint2D;
    /// Saved values are being applied: contacts are ignored meanwhile.
    bool offTriggerEvent = false;

    virtual int ThreadPiece() const { return _cntThreadPiece; }
    virtual void ThreadPiece(int value) { _cntThreadPiece = value; }

    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
    bool IsHumanCanHold() override { return dictSliderJoints.empty() && !isHumanHolding; }
    void HumanPickup(int layerHuman, IHumanController* humanScript) override;
    void FlipVerticle() override;
    bool IsVerticleObject() override { return true; }
    void Resize(float _scale) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter2D(Platform::Collision2D& collision) override;

    std::vector<ParaValue> GetParasObject() override;
    /// A triple whose path finds nothing or whose anchor is not a number is skipped with a line.
    void SetParasObject(const std::vector<std::string>& paras, const ModelObjectData& data) override;

    /// A "Blade" contact with that object at the world point: wound, pierce, friction. Public
    /// so that tests can place contacts exactly.
    virtual void BladeContact(Platform::GameObject* other, Platform::Vector2 point);
    /// Holds the target at an anchor in its own local space.
    void PieceTarget(Platform::GameObject* target, Platform::Vector2 connectedAnchor);
    void ResetConnectJoint();
    Platform::Routine ieCheckOutObject(Platform::Ref<Platform::SliderJoint2D> joint,
                                       Platform::Ref<Platform::GameObject> target);
    bool IsHeld(const Platform::GameObject* target) const;

protected:
    /// The stab point slid to within the blade's reach, in the other's local space; keepX false
    /// puts it on the blade's axis.
    Platform::Vector2 ClampedStab(Platform::GameObject* other, Platform::Vector2 point, bool keepX);
    /// The friction joint to the first thing held, when there is none yet.
    void EnsureFrictionJoint(Platform::GameObject* other, Platform::Vector2 point);
    /// The object that answers for a collider: its own, else its body's.
    static Platform::GameObject* OwnerOf(Platform::Collider2D* c);
    static Platform::Vector2 LocalPoint(Platform::GameObject* object, Platform::Vector2 world);

private:
    int _cntThreadPiece = 0;
};

}  // namespace Tumbleworks
