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
class Behaviour;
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
/// The same walk for a parent chain only (from parent up): its angle contribution and mirror sign.
void ParentFrame(const Transform* parent, float& angle, float& sign);
/// Writes a body's pose to the transform of its object (whose parent is given) without
/// notifying anyone.
void WriteBodyPose(const b2Body* body, Transform* t, const Transform* parent);

/// The world of the current engine: a frame system that steps Box2D and delivers callbacks.
///
/// Per step the work follows Box2D's awake set: sleeping bodies are not written back, sleeping
/// contacts get no Stay, and contact records are found through the shorter contact list of the
/// two colliders. Enters and exits go out in the order they happened; an exit goes to exactly the
/// behaviours that heard the enter, also to one disabled or deactivated since.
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
    /// A body's transform was set from outside: a new parent re-sorts the bodies.
    void CheckParent(Rigidbody2D* b);
    void QueueBody(Rigidbody2D* b);
    void QueueMass(Rigidbody2D* b);
    void QueueCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void QueueJoint(Joint2D* j);
    void AddJoint(Joint2D* j);
    void RemoveJoint(Joint2D* j);
    /// A joint's break thresholds changed: only joints that can break are checked after a step.
    void UpdateBreakable(Joint2D* j);
    void AddForce(ConstantForce2D* f);
    void RemoveForce(ConstantForce2D* f);
    void AddEffector() { ++effectors_; }
    void RemoveEffector() { --effectors_; }
    uint64_t NextSerial() { return ++serial_; }
    /// Queues joints waiting for a body (a body came back).
    void RequeueJoints();
    float invDt() const { return invDt_; }

    /// Applies pending transform moves, shape rebuilds, masses and joints.
    void Sync();
    /// One step: forces, Box2D, breaks, write-back, callbacks.
    void Step(float dt);
    /// Contact callbacks waiting since the last delivery; after a step also the stays.
    void DeliverContacts(bool afterStep = false);

    // Shape rebuilds keep the contacts of colliders that still overlap: while the old fixtures
    // go, their contacts are held (not ended) until the next step has looked for the new ones.
    void BeginRebuild(Collider2D* c, bool keepContacts) { rebuilding_ = keepContacts ? c : nullptr; }
    void EndRebuild() { rebuilding_ = nullptr; }
    /// Ends the held contacts of a collider at once (it leaves, or its kind changed).
    void EndHeld(Collider2D* c);
    /// Box2D does not look at sleeping bodies: after a collider on a body that is not dynamic
    /// moved or changed shape, wakes the bodies it touched and those its shapes now overlap.
    void WakeAround(Collider2D* c);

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

    /// A behaviour that heard a contact's enter, and on which side.
    struct Receiver {
        Ref<Behaviour> behaviour;
        // Where the behaviour and its lifetime count live, only to ask for that memory early.
        const void* hint = nullptr;
        const void* lifeHint = nullptr;
        bool sideA = false;
    };
    /// One contact between two logical colliders (a capsule's three shapes make one). The fields
    /// a step reads come first, in the order it reads them (four cache lines).
    struct Record {
        Collider2D* ca = nullptr;  // valid while linked: touching or held
        Collider2D* cb = nullptr;
        b2Body* ba = nullptr;  // valid while fixtureCount > 0
        b2Body* bb = nullptr;
        int fixtureCount = 0;
        uint32_t generation = 0;  // bumped when the slot is freed
        uint32_t livePos = 0;     // place in live_
        uint32_t enterDelivery = 0;
        int heldStep = 0;
        uint8_t heardCount = 0, heardA = 0, heardB = 0;
        bool used = false, entered = false, ended = false, held = false, trigger = false;
        // Both sides as they were when the contact began; a collider changes body or object
        // only by leaving, which ends its contacts, so these hold while it is linked.
        GameObject* ga = nullptr;
        GameObject* gb = nullptr;
        Transform* ta = nullptr;
        Transform* tb = nullptr;
        Rigidbody2D* rba = nullptr;
        Rigidbody2D* rbb = nullptr;
        uint32_t id = 0;
        Vector2 relVel{};  // b minus a at the start
        // Who heard the enter: a few in place (no allocation per contact), more beyond them.
        static constexpr int kInlineHeard = 4;
        std::array<Receiver, kInlineHeard> heard{};
        std::vector<Receiver> moreHeard;  // its buffer is kept when the slot is reused
        Receiver& Heard(int k) {
            return k < kInlineHeard ? heard[static_cast<size_t>(k)] : moreHeard[static_cast<size_t>(k - kInlineHeard)];
        }
        // Read only around the enter and after the end.
        int captureStep = -1;
        Ref<Collider2D> a, b;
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

    enum Kind : uint8_t { kEnter, kStay, kExit, kHeld };
    struct Event {
        uint32_t record, generation;
        Kind kind;
    };
    int FindRecord(const Collider2D* a, const Collider2D* b) const;
    uint32_t NewRecord(Collider2D* a, Collider2D* b, b2Contact* c);
    void Unlink(uint32_t i);
    void End(uint32_t i);
    void FreeRecord(uint32_t i);
    void Dispatch(uint32_t i, Kind kind, bool sideA);
    void DispatchEnter(uint32_t i);
    void CheckBreaks(float dt);
    void WriteBack();
    void SortBodies();

    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    // What the write-back reads for every body, side by side (the components are scattered).
    struct BodySlot {
        b2Body* body;
        Transform* transform;
        const Transform* parent;
        Rigidbody2D* rb;
        const GameObject* object;
    };
    std::vector<BodySlot> bodies_;  // parents before children; Rigidbody2D::slot_ is the index
    bool bodiesUnsorted_ = false;
    int awakeBodies_ = 0;  // counted by the last write-back
    std::vector<Rigidbody2D*> dirtyBodies_, massBodies_;
    std::vector<Collider2D*> dirtyColliders_;
    std::vector<Joint2D*> joints_, dirtyJoints_, breakable_;
    std::vector<ConstantForce2D*> forces_;
    std::vector<Record> records_;
    std::vector<uint32_t> freeRecords_, live_;
    std::vector<Event> events_, delivering_, kept_;
    std::vector<Joint2D*> broken_, breaking_;
    std::vector<b2Fixture*> wakeQuery_;
    Collision2D scratch_;
    Collider2D* rebuilding_ = nullptr;
    int refused_ = 0;
    int effectors_ = 0;
    uint32_t nextContactId_ = 0, deliveries_ = 0;
    // Contacts begun in this step, whose first solve gives the enter its impulses; sorted for
    // the lookups of the solver's reports.
    std::vector<std::pair<b2Contact*, uint32_t>> captures_;
    bool capturesSorted_ = true;
    int stepIndex_ = 0;
    float invDt_ = 50;
    bool pendingEnds_ = false;
    uint64_t serial_ = 0;
};

}  // namespace Platform
