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

enum Kind { kEnter, kStay, kExit };
}  // namespace

bool Doomed(const GameObject* g) {
    for (; g; g = g->parent())
        if (g->IsDestroying()) return true;
    return false;
}

void ParentFrame(const Transform* t, float& angle, float& sign) {
    angle = 0;
    sign = 1;
    const Transform* chain[64];
    int n = 0;
    for (const Transform* p = t->parent(); p && n < 64; p = p->parent()) chain[n++] = p;
    for (int i = n - 1; i >= 0; --i) {
        Vector3 s = chain[i]->localScale();
        angle += sign * (chain[i]->localRotationZ() + (s.y < 0 ? 180.0f : 0.0f));
        if ((s.x < 0) != (s.y < 0)) sign = -sign;
    }
}

float BodyAngleOf(const Transform* t) {
    float a, s;
    ParentFrame(t, a, s);
    return a + s * (t->localRotationZ() + (t->localScale().y < 0 ? 180.0f : 0.0f));
}

// One world per engine, freed when the engine shuts down.
PhysicsWorld& PhysicsWorld::Get() { return Engine::Get().System<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    for (auto& m : collisionMask) m = 0xffffffffu;
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
    world_->SetDestructionListener(this);
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
    records_.reserve(256);
    events_.reserve(512);
}

PhysicsWorld::~PhysicsWorld() {
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
}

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

void PhysicsWorld::RefilterAll() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

// ---- registration ----

void PhysicsWorld::AddBody(Rigidbody2D* b) {
    bodies_.push_back(b);
    bodiesUnsorted_ = true;
}
void PhysicsWorld::RemoveBody(Rigidbody2D* b) {
    std::erase(bodies_, b);
    std::erase(dirtyBodies_, b);
    b->queued_ = false;
}
void PhysicsWorld::QueueBody(Rigidbody2D* b) {
    if (b->queued_) return;
    b->queued_ = true;
    dirtyBodies_.push_back(b);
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
    for (Rigidbody2D* b : bodies_)
        if (b->massDirty_) b->ApplyMass();
    for (size_t i = 0; i < dirtyJoints_.size(); ++i) {
        Joint2D* j = dirtyJoints_[i];
        j->queued_ = false;
        j->Build();
    }
    dirtyJoints_.clear();
    if (bodiesUnsorted_) {
        for (Rigidbody2D* b : bodies_) {
            b->depth_ = 0;
            for (GameObject* g = b->gameObject()->parent(); g; g = g->parent()) ++b->depth_;
        }
        std::stable_sort(bodies_.begin(), bodies_.end(),
                         [](Rigidbody2D* a, Rigidbody2D* b) { return a->depth_ < b->depth_; });
        bodiesUnsorted_ = false;
    }
}

void PhysicsWorld::OnInput() {
    // Ends caused outside a step (disable, destruction) go out after the next step; when this
    // frame runs no step (time scale 0, a short frame) they go out here, in the next frame.
    if (!pendingEnds_) return;
    const TimeState& t = Engine::Get().time();
    bool willStep = t.timeScale > 0 && t.fixedAccumulator + t.deltaTime + 1e-7 >= t.fixedDeltaTime;
    if (!willStep) DeliverContacts(true);
}

void PhysicsWorld::OnFixedStep(float dt) { Step(dt); }

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0) || !Finite(dt)) return;
    Sync();
    for (size_t i = 0; i < forces_.size(); ++i) forces_[i]->Apply();
    ++stepIndex_;
    invDt_ = 1.0f / dt;
    world_->Step(dt, 8, 3);
    CheckBreaks(dt);
    WriteBack();
    // Break callbacks, then contacts.
    // A break disables its joint, which takes it off the lists: deliver from a copy.
    delivering_.assign(broken_.begin(), broken_.end());
    broken_.clear();
    for (size_t i = 0; i < delivering_.size(); ++i) delivering_[i]->DeliverBreak();
    delivering_.clear();
    DeliverContacts();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* b : bodies_) {
        if (!b->body_ || b->type_ == RigidbodyType2D::Static || !b->simulated_) continue;
        if (!b->body_->IsAwake() && b->written_ && b->transform()->version() == b->writtenVersion_) continue;
        b->PushPose();
    }
}

void PhysicsWorld::CheckBreaks(float dt) {
    float inv = 1.0f / dt;
    for (Joint2D* j : joints_) {
        if (!j->joint_ || !j->isActiveAndEnabled() || j->broken_) continue;
        bool finiteForce = std::isfinite(j->breakForce_), finiteTorque = std::isfinite(j->breakTorque_);
        if (!finiteForce && !finiteTorque) continue;
        float force = j->joint_->GetReactionForce(inv).Length();
        float torque = std::fabs(j->joint_->GetReactionTorque(inv));
        if ((finiteForce && force > j->breakForce_) || (finiteTorque && torque > j->breakTorque_)) {
            j->Break(force, torque);
            broken_.push_back(j);
        }
    }
}

// ---- contacts ----

int PhysicsWorld::FindRecord(Collider2D* a, Collider2D* b) const {
    for (uint32_t i : a->contacts_) {
        const Record& r = records_[i];
        if ((r.ca == a && r.cb == b) || (r.ca == b && r.cb == a)) return static_cast<int>(i);
    }
    return -1;
}

void PhysicsWorld::FreeRecord(uint32_t i) {
    Record& r = records_[i];
    if (Collider2D* a = r.a.Get()) std::erase(a->contacts_, i);
    if (Collider2D* b = r.b.Get()) std::erase(b->contacts_, i);
    if (r.capturing) --capturing_;
    r = Record{};
    freeRecords_.push_back(i);
}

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

void PhysicsWorld::BeginContact(b2Contact* c) {
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    int idx = FindRecord(a, b);
    if (idx < 0) {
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
        auto bodyObject = [](Collider2D* col) -> GameObject* {
            Rigidbody2D* rb = col->attachedRigidbody();
            return rb && rb->gameObject() != col->gameObject() ? rb->gameObject() : nullptr;
        };
        r.receivers = {Ref<GameObject>(a->gameObject()), Ref<GameObject>(bodyObject(a)),
                       Ref<GameObject>(b->gameObject()), Ref<GameObject>(bodyObject(b))};
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        int n = c->GetManifold()->pointCount;
        b2Vec2 p = n > 0 ? wm.points[0]
                         : 0.5f * (c->GetFixtureA()->GetBody()->GetWorldCenter() +
                                   c->GetFixtureB()->GetBody()->GetWorldCenter());
        b2Vec2 va = c->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(p);
        b2Vec2 vb = c->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(p);
        r.relVel = ToV(vb - va);
        // Points from the manifold until the first solve gives impulses.
        for (int k = 0; k < n && r.pointCount < Collision2D::kMaxPoints; ++k)
            r.points[static_cast<size_t>(r.pointCount++)] = {
                ToV(wm.points[k]), ToV(wm.normal), 0, 0, wm.separations[k], b, a};
        if (!r.trigger) {
            r.capturing = true;
            ++capturing_;
        }
        a->contacts_.push_back(i);
        b->contacts_.push_back(i);
        idx = static_cast<int>(i);
    }
    ++records_[static_cast<size_t>(idx)].fixtureCount;
}

void PhysicsWorld::EndContact(b2Contact* c) {
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    int idx = FindRecord(a, b);
    if (idx < 0) return;
    Record& r = records_[static_cast<size_t>(idx)];
    if (--r.fixtureCount <= 0) {
        r.fixtureCount = 0;
        // The colliders may go away before the exit is delivered; keep only the handles.
        std::erase(a->contacts_, static_cast<uint32_t>(idx));
        std::erase(b->contacts_, static_cast<uint32_t>(idx));
        r.ca = r.cb = nullptr;
        pendingEnds_ = true;
    }
}

void PhysicsWorld::PreSolve(b2Contact* c, const b2Manifold*) {
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    // Conveyor surfaces: the tangent speed has the same sign whichever fixture is the surface.
    if (a->effector_) c->SetTangentSpeed(a->effector_->ActiveSpeed());
    else if (b->effector_) c->SetTangentSpeed(b->effector_->ActiveSpeed());
}

void PhysicsWorld::PostSolve(b2Contact* c, const b2ContactImpulse* imp) {
    if (capturing_ == 0) return;
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    int idx = FindRecord(a, b);
    if (idx < 0) return;
    Record& r = records_[static_cast<size_t>(idx)];
    if (!r.capturing) return;
    if (r.captureStep != stepIndex_) {
        if (r.captureStep >= 0) {  // an earlier step already captured: done
            r.capturing = false;
            --capturing_;
            return;
        }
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

void PhysicsWorld::SayGoodbye(b2Joint* j) {
    if (auto* joint = reinterpret_cast<Joint2D*>(j->GetUserData().pointer)) joint->LostJoint();
}

bool PhysicsWorld::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b) return false;
    for (uint32_t i : a->contacts_) {
        const Record& r = records_[i];
        if (r.fixtureCount > 0 && ((r.ca == a && r.cb == b) || (r.ca == b && r.cb == a))) return true;
    }
    return false;
}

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

void PhysicsWorld::Dispatch(Record& r, int kind, bool sideA) {
    Collider2D* own = sideA ? r.a.Get() : r.b.Get();
    Collider2D* other = sideA ? r.b.Get() : r.a.Get();
    GameObject* g1 = r.receivers[sideA ? 0 : 2].Get();
    GameObject* g2 = r.receivers[sideA ? 1 : 3].Get();
    if (!g1 && !g2) return;
    // One reused collision: its point array is large, and zeroing it per call shows in the step.
    Collision2D& col = scratch_;
    col.count_ = 0;
    col.lazyWorld_ = nullptr;
    if (!r.trigger) {
        col.collider = other;
        col.otherCollider = own;
        col.rigidbody = other ? other->attachedRigidbody() : nullptr;
        col.otherRigidbody = own ? own->attachedRigidbody() : nullptr;
        col.gameObject = other ? other->gameObject() : nullptr;
        col.transform = other ? other->transform() : nullptr;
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
            col.lazyWorld_ = this;
            col.lazyRecord_ = static_cast<uint32_t>(&r - records_.data());
            col.lazySideA_ = sideA;
        }
    }
    for (GameObject* g : {g1, g2}) {
        if (!g || !g->activeInHierarchy()) continue;
        auto& comps = g->components();
        for (size_t i = 0; i < comps.size(); ++i) {
            Behaviour* b = comps[i]->AsBehaviour();
            if (!b || !b->isActiveAndEnabled()) continue;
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
        }
    }
}

void PhysicsWorld::DeliverContacts(bool endsOnly) {
    pendingEnds_ = false;
    events_.clear();
    for (uint32_t i = 0; i < records_.size(); ++i) {
        Record& r = records_[i];
        if (!r.used) continue;
        if (r.fixtureCount > 0) {
            if (endsOnly) continue;
            events_.push_back({i, r.entered ? kStay : kEnter});
            r.entered = true;
        } else if (r.entered) {
            events_.push_back({i, kExit});
            r.entered = false;
        } else {
            FreeRecord(i);
        }
    }
    for (size_t e = 0; e < events_.size(); ++e) {
        auto [i, kind] = events_[e];
        Record& r = records_[i];
        if (kind == kStay && r.fixtureCount == 0) continue;  // ended by an earlier handler
        Dispatch(records_[i], kind, true);
        Dispatch(records_[i], kind, false);
        if (kind == kEnter && records_[i].capturing) {
            records_[i].capturing = false;
            --capturing_;
        }
    }
    for (auto [i, kind] : events_)
        if (kind == kExit && records_[i].used && records_[i].fixtureCount == 0) FreeRecord(i);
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
                    for (int k = 0; k + 1 < cs->m_count; ++k) line(cs->m_vertices[k], cs->m_vertices[k + 1]);
                    break;
                }
                default:
                    break;
            }
        }
    }
    for (b2Joint* j = world_->GetJointList(); j; j = j->GetNext()) {
        b2Vec2 pa = j->GetAnchorA(), pb = j->GetAnchorB();
        sink(ToV(j->GetBodyA()->GetPosition()), ToV(pa), joint);
        sink(ToV(pa), ToV(pb), joint);
        sink(ToV(pb), ToV(j->GetBodyB()->GetPosition()), joint);
    }
}

}  // namespace Platform
