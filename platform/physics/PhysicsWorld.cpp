/*
 * Runs a Box2D world and turns its contact events into callbacks on behaviours. Components queue
 * their changes, and Sync applies the queues before a step or a debug drawing. During the step the
 * listener methods only fill records and an event list, since handlers must not run while the
 * world is locked. Step then writes poses back and delivers breaks, enters, exits and stays. A
 * record stands for one pair of colliders, however many of their fixtures touch, and is kept until
 * its exit has been handled.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SurfaceEffector2D.h"

namespace Platform {

namespace {
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
// How far ahead the per-step loops ask for the memory of the items they will visit.
constexpr size_t kAhead = 8;

}  // namespace

// Tests g itself and then each ancestor, so destroying an object dooms everything below it. Null
// gives false.
bool Doomed(const GameObject* g) {
    for (; g; g = g->parent())
        if (g->IsDestroying()) return true;
    return false;
}

// Adds up the rotation in degrees from the topmost ancestor down to parent, and keeps in sign
// whether the chain mirrors, which reverses the rotations below. With a parent turned 30 and
// scaled (-1, 1), angle is 30 and sign is -1, so a child turned 20 ends at 30 - 20 = 10. Null
// gives 0 and 1.
void ParentFrame(const Transform* parent, float& angle, float& sign) {
    angle = 0;
    sign = 1;
    const Transform* chain[64];
    int n = 0;
    for (const Transform* p = parent; p && n < 64; p = p->parent()) chain[n++] = p;
    for (int i = n - 1; i >= 0; --i) {
        Vector3 s = chain[i]->localScale();
        // A negative y scale equals a half turn plus a mirror in x, hence the 180. When both
        // scales are negative the mirrors cancel: the half turn stays and sign is kept.
        angle += sign * (chain[i]->localRotationZ() + (s.y < 0 ? 180.0f : 0.0f));
        if ((s.x < 0) != (s.y < 0)) sign = -sign;
    }
}

float BodyAngleOf(const Transform* t) {
    float a, s;
    ParentFrame(t->parent(), a, s);
    return a + s * (t->localRotationZ() + (t->localScale().y < 0 ? 180.0f : 0.0f));
}

// The inverse of BodyAngleOf, so the two formulas must change together. Since sign is 1 or -1,
// multiplying by it also undoes it: with parentAngle 30, sign -1 and a body at 10 degrees, local
// is -(10 - 30) = 20.
void WriteBodyPose(const b2Body* body, Transform* t, const Transform* parent) {
    float parentAngle = 0, sign = 1;
    if (parent) ParentFrame(parent, parentAngle, sign);
    float yFlip = t->localScale().y < 0 ? 180.0f : 0.0f;
    // Body angle = parentAngle + sign * (local + yFlip); solve for the local angle.
    float local = sign * (body->GetAngle() * kRadToDeg - parentAngle) - yFlip;
    float parentRot = parent ? parent->rotationZ() : 0.0f;
    // Under a parent of scale 0 the transform cannot follow; it keeps its local pose.
    t->SetWorldPoseSilently(ToV(body->GetPosition()), parentRot + local);
}

// One world per engine, freed when the engine shuts down.
PhysicsWorld& PhysicsWorld::Get() { return Engine::Get().System<PhysicsWorld>(); }

// With all bits set, every layer starts out colliding with every other. A default b2BodyDef gives
// a static body, so ground_ does not move.
PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    for (auto& m : collisionMask) m = 0xffffffffu;
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
    world_->SetDestructionListener(this);
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
    records_.reserve(1024);
    live_.reserve(1024);
    freeRecords_.reserve(1024);
    events_.reserve(512);
    delivering_.reserve(512);
}

// The listeners are this very object, so Box2D is made to forget them before the members they use
// are destroyed.
PhysicsWorld::~PhysicsWorld() {
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
}

// Box2D locks its world while stepping, and bodies, fixtures and joints must not be created or
// destroyed then. True tells the caller to give up its change.
bool PhysicsWorld::RefuseLocked(const char* what) {
    if (!world_->IsLocked()) return false;
    ++refused_;
    Log::Warning(std::string("Physics2D: ") + what + " refused while the world is stepping");
    return true;
}

Vector2 PhysicsWorld::gravity() const { return ToV(world_->GetGravity()); }
void PhysicsWorld::SetGravity(Vector2 g) {
    if (!Finite(g)) {
        Log::Warning("Physics2D: non-finite gravity refused");
        return;
    }
    world_->SetGravity(ToB2(g));
}

// Refilter marks a fixture's contacts for another check, so the next step asks ShouldCollide about
// touching pairs too. Without it, existing contacts would outlive a change of the layer matrix.
void PhysicsWorld::RefilterAll() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

// ---- registration ----

void PhysicsWorld::AddBody(Rigidbody2D* b) {
    // slot_ is the index into bodies_, so whatever erases or reorders entries must renumber them.
    // The new body goes at the end, and the next Sync restores the order by depth.
    b->slot_ = static_cast<uint32_t>(bodies_.size());
    bodies_.push_back({b->body_, b->transform(), b->transform()->parent(), b, b->gameObject()});
    bodiesUnsorted_ = true;
}
void PhysicsWorld::RemoveBody(Rigidbody2D* b) {
    std::erase_if(bodies_, [b](const BodySlot& s) { return s.rb == b; });
    for (uint32_t i = 0; i < bodies_.size(); ++i) bodies_[i].rb->slot_ = i;
    std::erase(dirtyBodies_, b);
    std::erase(massBodies_, b);
    b->queued_ = b->massQueued_ = false;
}
// WriteBack relies on the parent cached in the slot and on parents coming first, so a changed
// parent asks for a new sort. The first two tests cover a body that is not in the list.
void PhysicsWorld::CheckParent(Rigidbody2D* b) {
    if (b->slot_ < bodies_.size() && bodies_[b->slot_].rb == b && bodies_[b->slot_].parent != b->transform()->parent())
        bodiesUnsorted_ = true;
}
void PhysicsWorld::QueueBody(Rigidbody2D* b) {
    if (b->queued_) return;
    b->queued_ = true;
    dirtyBodies_.push_back(b);
}
void PhysicsWorld::QueueMass(Rigidbody2D* b) {
    if (b->massQueued_) return;
    b->massQueued_ = true;
    massBodies_.push_back(b);
}
void PhysicsWorld::QueueCollider(Collider2D* c) {
    if (c->queued_) return;
    c->queued_ = true;
    dirtyColliders_.push_back(c);
}
void PhysicsWorld::RemoveCollider(Collider2D* c) {
    if (c->queued_) std::erase(dirtyColliders_, c);
    c->queued_ = false;
}
void PhysicsWorld::AddJoint(Joint2D* j) {
    if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
    UpdateBreakable(j);
}
// Keeps breakable_ equal to the registered joints with at least one finite limit, so CheckBreaks
// need not visit the others. It has to run again whenever a limit changes.
void PhysicsWorld::UpdateBreakable(Joint2D* j) {
    bool can = std::isfinite(j->breakForce_) || std::isfinite(j->breakTorque_);
    bool listed = std::find(breakable_.begin(), breakable_.end(), j) != breakable_.end();
    bool registered = std::find(joints_.begin(), joints_.end(), j) != joints_.end();
    if (can && registered && !listed) breakable_.push_back(j);
    else if ((!can || !registered) && listed) std::erase(breakable_, j);
}
void PhysicsWorld::QueueJoint(Joint2D* j) {
    if (j->queued_) return;
    j->queued_ = true;
    dirtyJoints_.push_back(j);
}
void PhysicsWorld::RemoveJoint(Joint2D* j) {
    std::erase(joints_, j);
    std::erase(dirtyJoints_, j);
    std::erase(broken_, j);
    std::erase(breakable_, j);
    j->queued_ = false;
}
void PhysicsWorld::RequeueJoints() {
    for (Joint2D* j : joints_)
        if (!j->joint_ && !j->broken_ && j->isActiveAndEnabled()) QueueJoint(j);
}
void PhysicsWorld::AddForce(ConstantForce2D* f) { forces_.push_back(f); }
void PhysicsWorld::RemoveForce(ConstantForce2D* f) { std::erase(forces_, f); }

// ---- synchronisation ----

void PhysicsWorld::Sync() {
    if (world_->IsLocked()) return;
    // Index loops: a sync may queue more work (a body taking over colliders).
    for (size_t i = 0; i < dirtyBodies_.size(); ++i) {
        Rigidbody2D* b = dirtyBodies_[i];
        // Cleared before the work, so that an item queued again while it is handled is appended
        // and still reached. The other three loops do the same.
        b->queued_ = false;
        if (b->body_ && b->poseDirty_) b->PullPose();
    }
    dirtyBodies_.clear();
    for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
        Collider2D* c = dirtyColliders_[i];
        c->queued_ = false;
        c->Sync();
    }
    dirtyColliders_.clear();
    // Masses come after the colliders, because Box2D can recompute a body's mass when its fixtures
    // change. Joints follow once poses, shapes and masses are settled.
    for (size_t i = 0; i < massBodies_.size(); ++i) {
        Rigidbody2D* b = massBodies_[i];
        b->massQueued_ = false;
        if (b->massDirty_) b->ApplyMass();
    }
    massBodies_.clear();
    for (size_t i = 0; i < dirtyJoints_.size(); ++i) {
        Joint2D* j = dirtyJoints_[i];
        j->queued_ = false;
        j->Build();
    }
    dirtyJoints_.clear();
    if (bodiesUnsorted_) SortBodies();
}

// Depth counts the ancestors of the body's object, whether or not they have bodies: a root has 0,
// its grandchild 2. Sorting by it lets WriteBack move a parent before it places the child. The
// stable sort keeps the present order among equal depths.
void PhysicsWorld::SortBodies() {
    for (BodySlot& s : bodies_) {
        s.rb->depth_ = 0;
        for (GameObject* g = s.rb->gameObject()->parent(); g; g = g->parent()) ++s.rb->depth_;
    }
    std::stable_sort(bodies_.begin(), bodies_.end(),
                     [](const BodySlot& a, const BodySlot& b) { return a.rb->depth_ < b.rb->depth_; });
    for (uint32_t i = 0; i < bodies_.size(); ++i) {
        bodies_[i].rb->slot_ = i;
        bodies_[i].parent = bodies_[i].transform->parent();
    }
    bodiesUnsorted_ = false;
}

void PhysicsWorld::OnInput() {
    // Ends caused outside a step (disable, destruction) go out after the next step; when this
    // frame runs no step (time scale 0, a short frame) they go out here, in the next frame.
    if (!pendingEnds_) return;
    const TimeState& t = Engine::Get().time();
    // Predicts whether a step is due in this frame. With 0.005 in the accumulator, a deltaTime of
    // 0.01 and a fixed step of 0.02, the sum is 0.015, so none runs and the exits go out now. The
    // small margin allows for rounding.
    bool willStep = t.timeScale > 0 && t.fixedAccumulator + t.deltaTime + 1e-7 >= t.fixedDeltaTime;
    if (!willStep) DeliverContacts();
}

void PhysicsWorld::OnFixedStep(float dt) { Step(dt); }

void PhysicsWorld::Step(float dt) {
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(dt > 0) || !Finite(dt)) return;
    Sync();
    for (size_t i = 0; i < forces_.size(); ++i) forces_[i]->Apply();
    // Raised before the step, so that contacts held since the last one carry a smaller number.
    // DeliverContacts tells by it that a step has looked at the new shapes.
    ++stepIndex_;
    invDt_ = 1.0f / dt;
    world_->Step(dt, 8, 3);
    captures_.clear();  // an enter has the impulses of its first step only
    capturesSorted_ = true;
    CheckBreaks(dt);
    WriteBack();
    // Break callbacks, then contacts.
    // A break disables its joint, which takes it off the lists: deliver from a copy.
    breaking_.assign(broken_.begin(), broken_.end());
    broken_.clear();
    for (size_t i = 0; i < breaking_.size(); ++i) breaking_[i]->DeliverBreak();
    breaking_.clear();
    DeliverContacts(true);
}

void PhysicsWorld::WriteBack() {
    // Box2D has just visited every body, so their flags are at hand; the components of sleeping
    // bodies are not touched unless a body above them was written (it moves their transforms).
    awakeBodies_ = 0;
    // Set once a body whose transform has children has been handled. From then on sleeping bodies
    // are looked at too, even in other branches, and the version test leaves out those whose
    // transform is still as last written.
    bool moved = false;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        // The transforms and objects are scattered: ask early for those of an awake body ahead.
        if (i + kAhead < bodies_.size() && bodies_[i + kAhead].body->IsAwake()) {
            __builtin_prefetch(bodies_[i + kAhead].transform);
            __builtin_prefetch(bodies_[i + kAhead].object);
        }
        const BodySlot& s = bodies_[i];
        const b2Body* body = s.body;
        if (!body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        if (body->IsAwake()) {
            ++awakeBodies_;
            WriteBodyPose(body, s.transform, s.parent);
        } else {
            Rigidbody2D* b = s.rb;
            if (!moved || (b->written_ && s.transform->version() == b->writtenVersion_)) continue;
            b->PushPose();
        }
        if (s.transform->childCount() > 0) moved = true;
    }
}

// Box2D multiplies the impulse of the last step by the inverse time step to give a force. An
// impulse of 0.5 over 0.02 s gives 0.5 * 50 = 25, which breaks a limit of 20 but not one of 25,
// since the test is strict. An infinite limit never breaks.
void PhysicsWorld::CheckBreaks(float dt) {
    float inv = 1.0f / dt;
    for (Joint2D* j : breakable_) {
        if (!j->joint_ || !j->isActiveAndEnabled() || j->broken_) continue;
        bool finiteForce = std::isfinite(j->breakForce_), finiteTorque = std::isfinite(j->breakTorque_);
        float force = j->joint_->GetReactionForce(inv).Length();
        float torque = std::fabs(j->joint_->GetReactionTorque(inv));
        if ((finiteForce && force > j->breakForce_) || (finiteTorque && torque > j->breakTorque_)) {
            j->Break(force, torque);
            broken_.push_back(j);
        }
    }
}

// ---- contacts ----

int PhysicsWorld::FindRecord(const Collider2D* a, const Collider2D* b) const {
    // A ground or a water zone touches hundreds of parts; a part touches a few things.
    const auto& shorter = a->contacts_.size() <= b->contacts_.size() ? a->contacts_ : b->contacts_;
    // shorter refers to one of the two vectors, so comparing addresses tells whose list it is.
    // Either will do, because links are made and dropped on both sides together.
    const Collider2D* other = &shorter == &a->contacts_ ? b : a;
    for (const Collider2D::ContactLink& l : shorter)
        if (l.other == other) return static_cast<int>(l.record);
    // A pair whose contact has ended is unlinked even before its exit is delivered, so touching
    // again gives it a new record.
    return -1;
}

// Side a is the collider of this contact's fixture A and stays so for the life of the record,
// though later contacts of the pair may come the other way round. The event keeps index and
// generation, so it can be recognised as stale later.
uint32_t PhysicsWorld::NewRecord(Collider2D* a, Collider2D* b, b2Contact* c) {
    uint32_t i;
    if (!freeRecords_.empty()) {
        i = freeRecords_.back();
        freeRecords_.pop_back();
    } else {
        i = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[i];
    r.used = true;
    r.a = a;
    r.b = b;
    r.ca = a;
    r.cb = b;
    r.id = ++nextContactId_;
    r.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    int n = c->GetManifold()->pointCount;
    // A sensor contact has no manifold points, so the velocities are taken midway between the
    // centres of mass: (1, 0) for centres at (0, 0) and (2, 0).
    b2Vec2 p =
        n > 0 ? wm.points[0]
              : 0.5f * (c->GetFixtureA()->GetBody()->GetWorldCenter() + c->GetFixtureB()->GetBody()->GetWorldCenter());
    b2Vec2 va = c->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(p);
    b2Vec2 vb = c->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(p);
    r.relVel = ToV(vb - va);
    // Points from the manifold until the first solve gives impulses.
    for (int k = 0; k < n && r.pointCount < Collision2D::kMaxPoints; ++k)
        r.points[static_cast<size_t>(r.pointCount++)] = {
            ToV(wm.points[k]), ToV(wm.normal), 0, 0, wm.separations[k], b, a};
    r.ga = a->gameObject();
    r.gb = b->gameObject();
    r.ta = r.ga->transform();
    r.tb = r.gb->transform();
    r.rba = a->host_;
    r.rbb = b->host_;
    a->contacts_.push_back({b, i});
    b->contacts_.push_back({a, i});
    r.livePos = static_cast<uint32_t>(live_.size());
    live_.push_back(i);
    events_.push_back({i, r.generation, kEnter});
    return i;
}

// Clearing ca and cb is how Dispatch and FillPoints see that the pair is over, while the handles a
// and b stay for the exit. A second call does nothing.
void PhysicsWorld::Unlink(uint32_t i) {
    Record& r = records_[i];
    auto drop = [i](Collider2D* c) {
        if (c) std::erase_if(c->contacts_, [i](const Collider2D::ContactLink& l) { return l.record == i; });
    };
    drop(r.ca);
    drop(r.cb);
    r.ca = r.cb = nullptr;
}

// The contact is over: the colliders may go away before the exit is delivered, so only the
// handles stay.
void PhysicsWorld::End(uint32_t i) {
    Record& r = records_[i];
    Unlink(i);
    r.ended = true;
    r.held = false;
    r.fixtureCount = 0;
    // The record is not freed yet, since the exit needs its receivers and id. pendingEnds_ lets
    // OnInput send it when no step follows.
    events_.push_back({i, r.generation, kExit});
    pendingEnds_ = true;
}

// Fills the gap in live_ with its last entry: freeing record 7 from {4, 7, 9} gives {4, 9}, and
// record 9 gets livePos 1. If the record is itself last, it is just popped.
void PhysicsWorld::FreeRecord(uint32_t i) {
    Record& r = records_[i];
    if (r.ca || r.cb) Unlink(i);
    uint32_t last = live_.back();
    live_[r.livePos] = last;
    records_[last].livePos = r.livePos;
    live_.pop_back();
    // The overflow vector is carried over for its capacity, so reuse need not allocate again. The
    // raised generation makes events still queued for the old contact fail the test in
    // DeliverContacts.
    std::vector<Receiver> more = std::move(r.moreHeard);
    more.clear();
    uint32_t generation = r.generation + 1;
    r = Record{};
    r.moreHeard = std::move(more);
    r.generation = generation;
    freeRecords_.push_back(i);
}

void PhysicsWorld::EndHeld(Collider2D* c) {
    // Runs backwards because End removes the link at k, which leaves the lower indices valid.
    for (size_t k = c->contacts_.size(); k-- > 0;) {
        if (k >= c->contacts_.size()) continue;
        uint32_t i = c->contacts_[k].record;
        if (records_[i].held) End(i);
    }
}

// A collider on a body that is not static wakes just that body. Otherwise the partners of its
// contacts are woken, and then the dynamic bodies near its shapes, which may be asleep without a
// contact yet.
void PhysicsWorld::WakeAround(Collider2D* c) {
    b2Body* own = c->host_ ? c->host_->body() : c->ownBody_;
    if (own && own->GetType() != b2_staticBody) {
        own->SetAwake(true);  // an awake body has all its contacts looked at
        return;
    }
    for (const Collider2D::ContactLink& l : c->contacts_) {
        const Record& r = records_[l.record];
        if (r.fixtureCount > 0) {
            r.ba->SetAwake(true);
            r.bb->SetAwake(true);
        } else if (Rigidbody2D* rb = l.other->host_; rb && rb->body()) {
            rb->body()->SetAwake(true);
        }
    }
    if (c->fixtures_.empty() || !own || !own->IsEnabled()) return;
    // Joins the boxes of all fixtures, child by child since a chain has one for each segment. The
    // query compares boxes, so bodies that are near without touching are woken too.
    b2AABB box = c->fixtures_.front()->GetAABB(0);
    for (b2Fixture* f : c->fixtures_)
        for (int k = 0; k < f->GetShape()->GetChildCount(); ++k) box.Combine(f->GetAABB(k));
    struct Cb : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } cb;
    world_->QueryAABB(&cb, box);
}

// Fixtures of the same collider do not collide. Only a's mask and a's ignore list are read, and
// Box2D may pass the pair either way round, so both must be kept alike on both sides. For layers 3
// and 5, bit 5 (32) of collisionMask[3] decides.
bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return false;
    if (a == b) return false;
    int la = a->gameObject()->layer(), lb = b->gameObject()->layer();
    if (!(collisionMask[la] & (1u << lb))) return false;
    if (!a->ignored_.empty() && std::find(a->ignored_.begin(), a->ignored_.end(), b) != a->ignored_.end()) return false;
    return true;
}

// Called for each pair of fixtures. When a collider of three fixtures lands on a ground of one,
// the first call makes the record and its enter event, and the others only raise fixtureCount to
// 3.
void PhysicsWorld::BeginContact(b2Contact* c) {
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    int idx = FindRecord(a, b);
    bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    if (idx >= 0 && records_[static_cast<size_t>(idx)].trigger != trigger) {
        End(static_cast<uint32_t>(idx));  // a held contact of the other kind: it is over
        idx = -1;
    }
    if (idx < 0) idx = static_cast<int>(NewRecord(a, b, c));
    Record& r = records_[static_cast<size_t>(idx)];
    bool direct = r.ca == a;
    r.ba = (direct ? c->GetFixtureA() : c->GetFixtureB())->GetBody();
    r.bb = (direct ? c->GetFixtureB() : c->GetFixtureA())->GetBody();
    r.held = false;  // a held contact found again goes on
    ++r.fixtureCount;
    if (!r.trigger && !r.entered) {
        captures_.push_back({c, static_cast<uint32_t>(idx)});
        capturesSorted_ = false;
    }
}

void PhysicsWorld::EndContact(b2Contact* c) {
    // Box2D reuses the memory of a contact it destroys: forget it.
    if (!captures_.empty()) std::erase_if(captures_, [c](const auto& e) { return e.first == c; });
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    int idx = FindRecord(a, b);
    if (idx < 0) return;
    Record& r = records_[static_cast<size_t>(idx)];
    if (--r.fixtureCount > 0) return;
    r.fixtureCount = 0;
    // While a collider is being rebuilt its old fixtures go away, though the pair may still
    // overlap. The event marks the place in the order where the exit belongs if the next step does
    // not find the contact again.
    if (rebuilding_ && (a == rebuilding_ || b == rebuilding_)) {
        // Held until a step has looked for the new shapes' contacts.
        r.held = true;
        r.heldStep = stepIndex_;
        events_.push_back({static_cast<uint32_t>(idx), r.generation, kHeld});
        return;
    }
    End(static_cast<uint32_t>(idx));
}

// Called before each touching contact is solved, so the first test spares work. If both colliders
// have an effector, that of fixture A counts.
void PhysicsWorld::PreSolve(b2Contact* c, const b2Manifold*) {
    if (effectors_ == 0) return;
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    // Conveyor surfaces: the tangent speed has the same sign whichever fixture is the surface.
    if (a->effector_) c->SetTangentSpeed(a->effector_->ActiveSpeed());
    else if (b->effector_) c->SetTangentSpeed(b->effector_->ActiveSpeed());
}

void PhysicsWorld::PostSolve(b2Contact* c, const b2ContactImpulse* imp) {
    // Called for every solved contact: only the few begun in this step are looked up.
    if (captures_.empty()) return;
    // Sorting waits for the first solved contact, when the begins of the collision phase are in. A
    // contact begun later in the step clears the flag and causes another sort.
    if (!capturesSorted_) {
        std::sort(captures_.begin(), captures_.end());
        capturesSorted_ = true;
    }
    auto it = std::lower_bound(captures_.begin(), captures_.end(), std::pair<b2Contact*, uint32_t>{c, 0});
    if (it == captures_.end() || it->first != c) return;
    Record& r = records_[it->second];
    Collider2D* a = ColliderOf(c->GetFixtureA());
    // The first report in a step throws away the points that NewRecord took from the manifold.
    // Further fixture contacts of the same pair then add theirs, up to kMaxPoints.
    if (r.captureStep != stepIndex_) {
        r.captureStep = stepIndex_;
        r.pointCount = 0;
    }
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    bool flipped = r.ca != a;  // record's a is this contact's fixture B
    b2Vec2 n = flipped ? -wm.normal : wm.normal;
    int count = std::min(c->GetManifold()->pointCount, imp->count);
    for (int k = 0; k < count && r.pointCount < Collision2D::kMaxPoints; ++k)
        r.points[static_cast<size_t>(r.pointCount++)] = {
            ToV(wm.points[k]), ToV(n), imp->normalImpulses[k], imp->tangentImpulses[k], wm.separations[k], r.cb, r.ca};
}

// Box2D calls this when it destroys a joint along with one of its bodies, so the component hears
// of it before its pointer goes stale.
void PhysicsWorld::SayGoodbye(b2Joint* j) {
    if (auto* joint = reinterpret_cast<Joint2D*>(j->GetUserData().pointer)) joint->LostJoint();
}

bool PhysicsWorld::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b) return false;
    int idx = FindRecord(a, b);
    if (idx < 0) return false;
    const Record& r = records_[static_cast<size_t>(idx)];
    return r.fixtureCount > 0 || r.held;  // a held contact is presumed to go on
}

// Reads the points from Box2D's present manifolds, not from the copies in the record. A body's
// contact list also holds contacts of its other fixtures, hence the comparison with fa. An ended
// pair gives 0.
int PhysicsWorld::FillPoints(uint32_t index, bool sideA, Collision2D& out) const {
    out.count_ = 0;
    const Record& r = records_[index];
    if (!r.ca || !r.cb) return 0;
    for (b2Fixture* fa : r.ca->fixtures_)
        for (b2ContactEdge* e = fa->GetBody()->GetContactList(); e; e = e->next) {
            b2Contact* c = e->contact;
            if (!c->IsTouching()) continue;
            bool direct = c->GetFixtureA() == fa && ColliderOf(c->GetFixtureB()) == r.cb;
            bool reverse = c->GetFixtureB() == fa && ColliderOf(c->GetFixtureA()) == r.cb;
            if (!direct && !reverse) continue;
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            const b2Manifold* m = c->GetManifold();
            // Normal a->b of the record, then turned toward the receiver.
            b2Vec2 n = direct ? wm.normal : -wm.normal;
            // n runs from a to b, so it is reversed for receiver a: with a on the left of b, n is
            // (1, 0) and a gets (-1, 0).
            float sign = sideA ? -1.0f : 1.0f;
            for (int k = 0; k < m->pointCount && out.count_ < Collision2D::kMaxPoints; ++k) {
                // Flipping both normal and tangent leaves the impulse values as they are.
                float jt = m->points[k].tangentImpulse;
                out.points_[static_cast<size_t>(out.count_++)] = {
                    ToV(wm.points[k]), ToV(sign * n),       m->points[k].normalImpulse, jt,
                    wm.separations[k], sideA ? r.cb : r.ca, sideA ? r.ca : r.cb};
            }
        }
    return out.count_;
}

// Calls the receivers of one side. Enter goes to the running behaviours of the collider's
// object and of its body's object, which are then remembered; stay goes to those of them still
// running; exit to all of them that still exist.
void PhysicsWorld::Dispatch(uint32_t i, Kind kind, bool sideA) {
    Record& r = records_[i];
    if (kind != kEnter && (sideA ? r.heardA : r.heardB) == 0) return;
    // While linked the sides are as they began (read from the record, not from the scattered
    // components); after the end only what still exists.
    bool linked = r.ca != nullptr;
    Collider2D* own = linked ? (sideA ? r.ca : r.cb) : (sideA ? r.a.Get() : r.b.Get());
    Collider2D* other = linked ? (sideA ? r.cb : r.ca) : (sideA ? r.b.Get() : r.a.Get());
    // One reused collision: its point array is large, and zeroing it per call shows in the step.
    Collision2D& col = scratch_;
    col.count_ = 0;
    col.lazyWorld_ = nullptr;
    if (!r.trigger) {
        col.collider = other;
        col.otherCollider = own;
        if (linked) {
            col.rigidbody = sideA ? r.rbb : r.rba;
            col.otherRigidbody = sideA ? r.rba : r.rbb;
            col.gameObject = sideA ? r.gb : r.ga;
            col.transform = sideA ? r.tb : r.ta;
        } else {
            col.rigidbody = other ? other->host_ : nullptr;
            col.otherRigidbody = own ? own->host_ : nullptr;
            col.gameObject = other ? other->gameObject() : nullptr;
            col.transform = other ? other->transform() : nullptr;
        }
        // With a at rest and b moving at (0, -3), relVel is (0, -3): receiver a gets that, and
        // receiver b gets (0, 3).
        col.relativeVelocity = sideA ? r.relVel : -r.relVel;
        col.contactId = r.id;
        if (kind == kEnter) {
            for (int k = 0; k < r.pointCount; ++k) {
                ContactPoint2D p = r.points[static_cast<size_t>(k)];
                if (sideA) p.normal = -p.normal;  // toward the receiver
                p.collider = other;
                p.otherCollider = own;
                col.points_[static_cast<size_t>(k)] = p;
            }
            col.count_ = r.pointCount;
        } else if (kind == kStay) {
            // A stay carries no points, just the world, record and side that FillPoints needs to
            // read them on demand.
            col.lazyWorld_ = this;
            col.lazyRecord_ = i;
            col.lazySideA_ = sideA;
        }
    }
    auto call = [&](Behaviour* b) {
        Guarded("physics callback", [&] {
            if (r.trigger) {
                if (kind == kEnter) b->OnTriggerEnter2D(other);
                else if (kind == kStay) b->OnTriggerStay2D(other);
                else b->OnTriggerExit2D(other);
            } else {
                if (kind == kEnter) b->OnCollisionEnter2D(col);
                else if (kind == kStay) b->OnCollisionStay2D(col);
                else b->OnCollisionExit2D(col);
            }
        });
    };
    if (kind == kEnter) {
        // A handler on the first side may have ended the contact; then the second side hears
        // neither enter nor exit.
        if (!linked) return;
        GameObject* g = sideA ? r.ga : r.gb;
        Rigidbody2D* rb = sideA ? r.rba : r.rbb;
        // The body's object is listed only when it differs from the collider's, so no behaviour is
        // called twice.
        GameObject* objects[2] = {g, rb && rb->gameObject() != g ? rb->gameObject() : nullptr};
        for (GameObject* o : objects) {
            if (!o || !o->activeInHierarchy()) continue;
            auto& comps = o->components();
            for (size_t k = 0; k < comps.size(); ++k) {
                Behaviour* b = comps[k]->AsBehaviour();
                if (!b || !b->isActiveAndEnabled()) continue;
                // Remembered before the call, so the exit can find the behaviour whatever its
                // handler does. The Ref later tells whether it still exists.
                Receiver h{Ref<Behaviour>(b), b, b->LifeToken().lock().get(), sideA};
                if (r.heardCount < Record::kInlineHeard) r.heard[r.heardCount] = std::move(h);
                else r.moreHeard.push_back(std::move(h));
                ++r.heardCount;
                ++(sideA ? r.heardA : r.heardB);
                call(b);
            }
        }
        return;
    }
    // Handlers never add receivers to a record.
    for (int k = 0; k < r.heardCount; ++k) {
        const Receiver& h = r.Heard(k);
        if (h.sideA != sideA) continue;
        Behaviour* b = h.behaviour.Get();
        if (!b || (kind == kStay && !b->isActiveAndEnabled())) continue;
        call(b);
    }
}

// entered is set even when nobody listened. The delivery number keeps the stay loop of this same
// delivery from sending a stay right after the enter.
void PhysicsWorld::DispatchEnter(uint32_t i) {
    Dispatch(i, kEnter, true);
    Dispatch(i, kEnter, false);
    Record& r = records_[i];
    r.entered = true;
    r.enterDelivery = deliveries_;
}

void PhysicsWorld::DeliverContacts(bool afterStep) {
    pendingEnds_ = false;
    ++deliveries_;
    // Enters and exits in the order they happened, so that an exit of a contact always comes
    // before the enter of the same pair made again. Events raised by handlers wait for the
    // next delivery.
    delivering_.swap(events_);
    kept_.clear();
    for (const Event& e : delivering_) {
        Record& r = records_[e.record];
        // An event can outlast its contact when the record has been freed or used again; the
        // generation then differs.
        if (!r.used || r.generation != e.generation) continue;
        switch (e.kind) {
            case kEnter:
                if (!r.ended) DispatchEnter(e.record);  // else it ended before anyone heard it
                break;
            case kHeld:
                if (!r.held) break;  // found again, or ended since
                // If shapes were rebuilt after step 7, heldStep is 7: a delivery before the next
                // step keeps the event, and the one after step 8 ends the contact unless
                // BeginContact has cleared held.
                if (r.heldStep == stepIndex_) {
                    kept_.push_back(e);  // no step has looked for the new shapes yet
                    break;
                }
                End(e.record);
                // End has just appended an exit event, which is taken back because the
                // fall-through sends the exit and frees the record.
                events_.pop_back();  // delivered right here, in its place
                [[fallthrough]];
            case kExit:
                if (r.entered) {
                    Dispatch(e.record, kExit, true);
                    Dispatch(e.record, kExit, false);
                }
                FreeRecord(e.record);
                break;
            default:
                break;
        }
    }
    delivering_.clear();
    // Kept events are older than those the handlers have just added, so they go to the front.
    if (!kept_.empty()) events_.insert(events_.begin(), kept_.begin(), kept_.end());
    for (const Event& e : events_)
        if (e.kind == kExit) pendingEnds_ = true;
    // Stays: only contacts with an awake body (Box2D leaves sleeping ones as they are).
    if (!afterStep || awakeBodies_ == 0) return;
    for (size_t k = 0; k < live_.size(); ++k) {
        // Records and receivers are scattered: ask for their memory a few records ahead.
        if (k + kAhead < live_.size()) {
            const char* next = reinterpret_cast<const char*>(&records_[live_[k + kAhead]]);
            for (int line = 0; line < 4; ++line) __builtin_prefetch(next + 64 * line);
        }
        // At half the distance the record, asked for four rounds earlier, can be read for the
        // addresses of its receivers.
        if (k + kAhead / 2 < live_.size()) {
            const Record& soon = records_[live_[k + kAhead / 2]];
            for (int h = 0; h < soon.heardCount && h < Record::kInlineHeard; ++h) {
                __builtin_prefetch(soon.heard[static_cast<size_t>(h)].hint);
                __builtin_prefetch(soon.heard[static_cast<size_t>(h)].lifeHint);
            }
        }
        uint32_t i = live_[k];
        const Record& r = records_[i];
        // Passes over held or ended contacts, those whose enter is still waiting, and those whose
        // enter went out in this delivery.
        if (r.fixtureCount == 0 || !r.entered || r.enterDelivery == deliveries_) continue;
        if (!r.ba->IsAwake() && !r.bb->IsAwake()) continue;
        Dispatch(i, kStay, true);
        // Handlers of the first side may have ended the contact, so the record is looked at again.
        if (records_[i].fixtureCount > 0) Dispatch(i, kStay, false);
    }
}

// ---- debug lines ----

void PhysicsWorld::DrawDebug(const std::function<void(Vector2, Vector2, Color)>& sink) {
    if (!sink) return;
    Sync();
    const Color solid{0.3f, 1, 0.3f, 1}, trigger{1, 1, 0.3f, 1}, sleeping{0.5f, 0.6f, 0.5f, 1}, joint{0.3f, 0.8f, 1, 1};
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        const b2Transform& xf = b->GetTransform();
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            Color c = f->IsSensor() ? trigger : (b->IsAwake() ? solid : sleeping);
            const b2Shape* s = f->GetShape();
            auto line = [&](b2Vec2 p, b2Vec2 q) { sink(ToV(b2Mul(xf, p)), ToV(b2Mul(xf, q)), c); };
            switch (s->GetType()) {
                case b2Shape::e_circle: {
                    auto* cs = static_cast<const b2CircleShape*>(s);
                    // Sixteen chords of pi / 8, or 22.5 degrees each, close the circle.
                    for (int k = 0; k < 16; ++k) {
                        float t0 = k * b2_pi / 8, t1 = (k + 1) * b2_pi / 8;
                        line(cs->m_p + cs->m_radius * b2Vec2(std::cos(t0), std::sin(t0)),
                             cs->m_p + cs->m_radius * b2Vec2(std::cos(t1), std::sin(t1)));
                    }
                    break;
                }
                case b2Shape::e_polygon: {
                    auto* ps = static_cast<const b2PolygonShape*>(s);
                    for (int k = 0; k < ps->m_count; ++k)
                        line(ps->m_vertices[k], ps->m_vertices[(k + 1) % ps->m_count]);
                    break;
                }
                case b2Shape::e_edge: {
                    auto* es = static_cast<const b2EdgeShape*>(s);
                    line(es->m_vertex1, es->m_vertex2);
                    break;
                }
                case b2Shape::e_chain: {
                    auto* cs = static_cast<const b2ChainShape*>(s);
                    // No closing line is needed: 5 vertices give 4 lines, and a looped chain
                    // repeats its first vertex at the end.
                    for (int k = 0; k + 1 < cs->m_count; ++k) line(cs->m_vertices[k], cs->m_vertices[k + 1]);
                    break;
                }
                default:
                    break;
            }
        }
    }
    // Each joint gives three lines, from body A to its anchor, across to the other anchor, and on
    // to body B. The middle one shows how far the anchors are apart.
    for (b2Joint* j = world_->GetJointList(); j; j = j->GetNext()) {
        b2Vec2 pa = j->GetAnchorA(), pb = j->GetAnchorB();
        sink(ToV(j->GetBodyA()->GetPosition()), ToV(pa), joint);
        sink(ToV(pa), ToV(pb), joint);
        sink(ToV(pb), ToV(j->GetBodyB()->GetPosition()), joint);
    }
}

}  // namespace Platform
