#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Vector2.h"

namespace Platform {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;
class PhysicsWorld;

/// One point of a contact, seen from the receiver.
struct ContactPoint2D {
    Vector2 point{};
    /// Unit normal pointing from the other collider toward the receiver: pushing the other
    /// object along -normal moves it away from the receiver.
    Vector2 normal{};
    /// Impulses (N s) applied to the receiver at this point by the first solve of the contact
    /// (enter) or the last step (stay); impulse on the receiver = normal*normalImpulse +
    /// (normal.y, -normal.x)*tangentImpulse.
    float normalImpulse = 0;
    float tangentImpulse = 0;
    float separation = 0;
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiver's own collider
};

/// A contact between two logical colliders, handed to OnCollisionEnter2D/Stay2D/Exit2D.
/// Naming follows the receiver: `collider`/`rigidbody`/`gameObject` are the OTHER side,
/// `otherCollider`/`otherRigidbody` are the receiver's own.
class Collision2D {
public:
    static constexpr int kMaxPoints = 8;

    /// The collision handed to a callback is valid during that callback; a copy keeps its
    /// points (read at the time of the copy).
    Collision2D() = default;
    Collision2D(const Collision2D& o) { Assign(o); }
    Collision2D& operator=(const Collision2D& o) {
        if (this != &o) Assign(o);
        return *this;
    }

    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    /// Velocity of the other point minus the receiver's point at the moment the contact began
    /// (before the solver acted on it).
    Vector2 relativeVelocity{};
    /// Stable identity of the contact from enter to exit.
    uint32_t contactId = 0;

    /// Points of the contact: as first solved for enter, current for stay, none for exit.
    int contactCount() const {
        Fill();
        return count_;
    }
    const ContactPoint2D& GetContact(int i) const {
        Fill();
        return points_[static_cast<size_t>(i)];
    }
    /// Copies the points into out (cleared first); returns their number.
    int GetContacts(std::vector<ContactPoint2D>& out) const;
    /// Sum of the impulses on the receiver over all points.
    Vector2 TotalImpulse() const;

private:
    friend class PhysicsWorld;
    void Fill() const;  // stay points are read from Box2D only when asked for
    void Assign(const Collision2D& o);
    mutable std::array<ContactPoint2D, kMaxPoints> points_{};
    mutable int count_ = 0;
    mutable const PhysicsWorld* lazyWorld_ = nullptr;
    uint32_t lazyRecord_ = 0;
    bool lazySideA_ = false;
};

}  // namespace Platform
