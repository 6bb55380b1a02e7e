#pragma once
// Internal to platform/physics: the Box2D world behind the components. Game code uses
// Physics2D and the components instead.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Matrix3.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/physics/Collision2D.h"

namespace Platform {

class Collider2D;
class ConstantForce2D;
class GameObject;
class Joint2D;
class Rigidbody2D;
class Transform;

/// Smallest size of a shape edge or diameter; smaller values are clamped to it.
constexpr float kMinShapeSize = 0.005f;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 ToV(b2Vec2 v) { return {v.x, v.y}; }
inline bool Finite(float f) { return std::isfinite(f); }
inline bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
/// True when the object or an ancestor is being destroyed.
bool Doomed(const GameObject* g);
/// Body angle (degrees, unwrapped) of an object's transform: local angles summed down the
/// tree, negated below a mirror, plus 180 for each negative y scale (x-mirror convention).
float BodyAngleOf(const Transform* t);
/// The same walk for the parent chain only: its angle contribution and mirror sign.
void ParentFrame(const Transform* t, float& angle, float& sign);

/// The world of the current engine: a frame system that steps Box2D and delivers callbacks.
class PhysicsWorld : public FrameSystem, b2ContactListener, b2ContactFilter, b2DestructionListener {
public:
    /// The current engine's world, made on first use.
    static PhysicsWorld& Get();
    ~PhysicsWorld() override;

    b2World& world() { return *world_; }
    b2Body* groundBody() { return ground_; }
    bool locked() const { return world_->IsLocked(); }
    /// Logs and returns true when Box2D is inside its step (a mutation would abort there). Game
    /// callbacks run only after the step, so bodies, colliders and joints made or destroyed from
    /// them are applied at once, outside the lock.
    bool RefuseLocked(const char* what);

    // Layer matrix and per-pair ignores.
    uint32_t collisionMask[32];
    void RefilterAll();

    // Registration by the components.
    void AddBody(Rigidbody2D* b);
    void RemoveBody(Rigidbody2D* b);
    void QueueBody(Rigidbody2D* b);
    void QueueCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void QueueJoint(Joint2D* j);
    void AddJoint(Joint2D* j);
    void RemoveJoint(Joint2D* j);
    void AddForce(ConstantForce2D* f);
    void RemoveForce(ConstantForce2D* f);
    uint64_t NextSerial() { return ++serial_; }
    /// Queues joints waiting for a body (a body came back).
    void RequeueJoints();
    float invDt() const { return invDt_; }

    /// Applies pending transform moves, shape rebuilds, masses and joints.
    void Sync();
    /// One step: forces, Box2D, breaks, write-back, callbacks.
    void Step(float dt);
    /// Contact callbacks of the last step; with endsOnly just the exits waiting since then.
    void DeliverContacts(bool endsOnly = false);

    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    /// Live points of a contact record, seen from one side.
    int FillPoints(uint32_t record, bool sideA, Collision2D& out) const;

    void DrawDebug(const std::function<void(Vector2, Vector2, Color)>& sink);
    /// Mutations refused because Box2D was inside its step (game code never runs there, so
    /// this stays 0; tests check it).
    int refusedCount() const { return refused_; }

    // FrameSystem
    int Priority() const override { return -100; }
    void OnInput() override;
    void OnFixedStep(float dt) override;
    void OnRender() override;

    Vector2 gravity() const;
    void SetGravity(Vector2 g);

    struct Record {
        Ref<Collider2D> a, b;
        Collider2D* ca = nullptr;  // valid while fixtureCount > 0
        Collider2D* cb = nullptr;
        std::array<Ref<GameObject>, 4> receivers;  // a's object, a's body object, b's, b's body's
        int fixtureCount = 0;
        uint32_t id = 0;
        bool used = false, entered = false, trigger = false, capturing = false;
        int captureStep = -1;
        Vector2 relVel{};  // b minus a at the start
        int pointCount = 0;
        std::array<ContactPoint2D, Collision2D::kMaxPoints> points{};  // a's view: normal a->b
    };

private:
    friend class Engine;  // makes the one world of an engine
    PhysicsWorld();
    // Box2D callbacks: they only record.
    void BeginContact(b2Contact* c) override;
    void EndContact(b2Contact* c) override;
    void PreSolve(b2Contact* c, const b2Manifold* old) override;
    void PostSolve(b2Contact* c, const b2ContactImpulse* impulse) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* j) override;
    void SayGoodbye(b2Fixture*) override {}

    int FindRecord(Collider2D* a, Collider2D* b) const;
    void FreeRecord(uint32_t i);
    void Dispatch(Record& r, int kind, bool sideA);
    void CheckBreaks(float dt);
    void WriteBack();

    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    std::vector<Rigidbody2D*> bodies_;
    bool bodiesUnsorted_ = false;
    std::vector<Rigidbody2D*> dirtyBodies_;
    std::vector<Collider2D*> dirtyColliders_;
    std::vector<Joint2D*> joints_, dirtyJoints_;
    std::vector<ConstantForce2D*> forces_;
    std::vector<Record> records_;
    std::vector<uint32_t> freeRecords_;
    std::vector<std::pair<uint32_t, int>> events_;
    std::vector<Joint2D*> broken_, delivering_;
    Collision2D scratch_;
    int refused_ = 0;
    uint32_t nextContactId_ = 0;
    int capturing_ = 0;
    int stepIndex_ = 0;
    float invDt_ = 50;
    bool pendingEnds_ = false;
    uint64_t serial_ = 0;
};

}  // namespace Platform
