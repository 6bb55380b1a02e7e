#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Matrix3.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;

namespace Platform {

class PhysicsWorld;
class Rigidbody2D;
class ShapeBuilder;
class SurfaceEffector2D;

/// Base of the colliders: one logical shape of the game (a capsule is several Box2D shapes but
/// one collider). It joins the nearest ancestor body (this object included); without one it
/// sits on a static body of its own that follows its transform. Shapes are rebuilt when the
/// transform relative to the body changes (scale, mirroring, a child moved from outside); a
/// rebuild keeps the contacts of colliders that still overlap, and a collider that is not on a
/// dynamic body wakes the bodies around it when it moves or changes shape.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 o);
    bool isTrigger() const { return trigger_; }
    void SetIsTrigger(bool value);
    float density() const { return density_; }
    void SetDensity(float d);
    /// Friction and bounciness; without one the defaults (0.4, 0) apply.
    const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::optional<PhysicsMaterial2D> m);

    /// The body carrying this collider; null for a collider on its own static body.
    Rigidbody2D* attachedRigidbody() const;
    /// World axis-aligned bounds of the shapes (empty before the first build).
    Rect bounds() const;
    bool OverlapPoint(Vector2 worldPoint) const;
    /// Closest point of the shapes to a world point; the point itself when inside.
    Vector2 ClosestPoint(Vector2 worldPoint) const;
    bool IsTouching(const Collider2D* other) const;
    /// Number of Box2D shapes currently built (0 when refused).
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }
    /// Creation order, used for stable query results.
    uint64_t serial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformChanged() override;
    void OnLayerChanged() override;

    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

protected:
    Collider2D();
    /// Emits the shapes in the body's frame; toBody maps the object's local space into it.
    virtual void BuildShapes(ShapeBuilder& out, const Matrix3& toBody) const = 0;
    /// Asks for a rebuild before the next step or query.
    void MarkShapeDirty();
    /// One log line per collider for a bad value.
    void Warn(const char* what) const;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class SurfaceEffector2D;
    friend class Physics2D;
    void Sync();           // choose the host body, rebuild when the shape moved
    void ForgetIgnores();  // leaves every pair ignore, so no collider keeps this one's address
    void Rebuild(const Matrix3& toBody);
    void DestroyFixtures();
    void Detach();  // leave the host body (fixtures and own static body gone)
    Rigidbody2D* FindBody() const;
    void ApplyMaterial();

    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* host_ = nullptr;  // attached body component
    b2Body* ownBody_ = nullptr;    // static body when no Rigidbody2D is above
    std::vector<b2Fixture*> fixtures_;
    Matrix3 builtWith_{};
    bool built_ = false;
    bool queued_ = false;
    mutable bool warned_ = false;
    Vector2 offset_{};
    bool trigger_ = false;
    float density_ = 1;
    std::optional<PhysicsMaterial2D> material_;
    uint64_t serial_ = 0;
    SurfaceEffector2D* effector_ = nullptr;
    std::vector<Collider2D*> ignored_;  // per-pair ignores (both sides hold each other)
    bool builtTrigger_ = false;         // the kind the current shapes were built as
    struct ContactLink {
        Collider2D* other;
        uint32_t record;
    };
    std::vector<ContactLink> contacts_;  // contact records while touching or held
};

}  // namespace Platform
