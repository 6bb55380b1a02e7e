#pragma once
#include <limits>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

class b2Joint;
class b2Body;
class b2World;
struct b2JointDef;

namespace Platform {

class PhysicsWorld;
class Rigidbody2D;

/// Base of the joints: a component on the owner object (which needs a Rigidbody2D) connected
/// to another body or, without one, to the world. The anchor is in the owner's local space; the
/// connected anchor in the connected object's local space (a world point without a body).
/// Box2D has no enable switch and no anchor setters, so disabling destroys the Box2D joint and
/// enabling, rescaling, flipping or moving an anchor re-creates it, keeping the reference angle
/// (negated when the owner's mirroring changes).
///
/// Breaking: after every step, an enabled joint whose reaction force at 1/dt is strictly above
/// breakForce (or torque above breakTorque) breaks: the Box2D joint goes at once, behaviours on
/// the owner get OnJointBreak2D(this), and the component is destroyed at the end of the frame.
/// A joint whose connected body is destroyed goes away without a break callback.
class Joint2D : public Component {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    Rigidbody2D* attachedRigidbody() const;
    /// Resolves a pending connected body path first.
    Rigidbody2D* connectedBody() const;
    void SetConnectedBody(Rigidbody2D* body);
    /// How a template names the connected body: a path of object names from this joint's object,
    /// ".." going up one level ("..", "../Arm", "Hand/Finger"). Resolved when the joint is first
    /// built or asked for (every object of an instantiated tree exists by then); a path that
    /// names no body leaves the joint waiting, with a warning. Empty for none.
    const std::string& connectedBodyPath() const { return connectedPath_; }
    void SetConnectedBodyPath(std::string path);
    /// The path from this joint's object to the connected body, empty when there is none or
    /// the two are in different trees.
    std::string RelativeConnectedBodyPath() const;
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 a);
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    /// Turns automatic configuration off.
    void SetConnectedAnchor(Vector2 a);
    bool autoConfigureConnectedAnchor() const { return autoConnected_; }
    void SetAutoConfigureConnectedAnchor(bool value);
    bool enableCollision() const { return collide_; }
    void SetEnableCollision(bool value);
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float f);
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float t);

    /// Reaction on the owner at 1/dt of the last step.
    Vector2 reactionForce() const;
    float reactionTorque() const;
    bool broken() const { return broken_; }
    /// True while a Box2D joint exists for this component.
    bool exists() const { return joint_ != nullptr; }
    /// The world anchors (owner side, connected side); zero before creation.
    Vector2 worldAnchor() const;
    Vector2 connectedWorldAnchor() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;

protected:
    /// Where the joint goes: bodyA is the connected body (or the world), bodyB the owner.
    struct Frame {
        b2Body* bodyA;
        b2Body* bodyB;
        Vector2 anchorA, anchorB;  // world points
        float referenceAngle;      // radians, angle(B) - angle(A) at first creation
        bool mirrored;             // the owner's world scale is mirrored
    };
    virtual b2Joint* Create(b2World& world, const Frame& f) = 0;
    /// Fills the common fields of a definition.
    void Init(b2JointDef& def, const Frame& f) const;
    /// Re-create before the next step (a definition value changed).
    void Rebuild();
    void Warn(const char* what);
    b2Joint* joint_ = nullptr;
    PhysicsWorld* world_ = nullptr;

private:
    friend class PhysicsWorld;
    void Build();
    void DestroyJoint();
    void Break(float force, float torque);
    void DeliverBreak();
    void LostJoint();

    void ResolveConnectedPath() const;
    mutable Ref<Rigidbody2D> connected_;
    bool hasConnected_ = false;
    mutable std::string connectedPath_;  // cleared once resolved
    Vector2 anchor_{}, connectedAnchor_{};
    bool autoConnected_ = true, autoDone_ = false, collide_ = false;
    float breakForce_ = kInfinity, breakTorque_ = kInfinity;
    float refAngle_ = 0;
    bool refSet_ = false, builtMirror_ = false, rebuild_ = false, broken_ = false, queued_ = false;
    bool warned_ = false;
    Vector2 builtScale_{}, builtOtherScale_{};
};

}  // namespace Platform
