#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

class b2Body;

namespace Platform {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

/// A simulated body. Its pose follows the object's transform when the transform is set from
/// outside and is written back to the transform after every step. Colliders on this object and
/// on descendants without a nearer body are its shapes. Angles are degrees; rotation() is
/// unwrapped (it accumulates turns).
class Rigidbody2D : public Component {
public:
    static void DescribeType(ComponentTypeBuilder<Rigidbody2D>& t);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D t);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    /// Mass in kg. Setting it turns automatic mass off: the mass overrides the colliders'
    /// densities, keeping the centre of mass and scaling the inertia with it.
    float mass() const;
    void SetMass(float kg);
    bool useAutoMass() const { return autoMass_; }
    void SetUseAutoMass(bool value);
    float inertia() const;
    Vector2 centerOfMass() const;  // local to the body
    Vector2 worldCenterOfMass() const;

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    float drag() const { return drag_; }  // linear damping
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }  // angular damping
    void SetAngularDrag(float d);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool value);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    /// Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// World pose of the body (teleport when set; the transform follows at once).
    Vector2 position() const;
    void SetPosition(Vector2 p);
    float rotation() const;
    void SetRotation(float degrees);

    /// Forces accumulate until the next step; impulses change the velocity at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(Vector2 localForce, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    Vector2 GetPointVelocity(Vector2 worldPoint) const;

    /// Taking part in the simulation; follows the object's active flag through the component's
    /// lifecycle and can be switched off on its own.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool value);
    bool IsAwake() const;
    void WakeUp();
    void Sleep();

    /// Colliders whose shapes this body carries.
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;

    b2Body* body() const { return body_; }

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    void ApplyMass();
    void MarkMassDirty();  // applied at the next sync
    void PullPose();       // transform -> body
    void PushPose();       // body -> transform

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1, gravityScale_ = 1, drag_ = 0, angularDrag_ = 0.05f;
    bool autoMass_ = true, freezeRotation_ = false, simulated_ = true;
    bool poseDirty_ = false, massDirty_ = false, queued_ = false, massQueued_ = false, poseWarned_ = false;
    int depth_ = 0;
    uint32_t slot_ = 0;  // place in the world's list of bodies
    uint32_t writtenVersion_ = 0;
    bool written_ = false;
};

}  // namespace Platform
