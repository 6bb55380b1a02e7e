/*
 * Keeps one logical collider in step with the Box2D fixtures that stand for it. Changes of offset,
 * trigger kind or transform only queue the collider; Sync later picks the body, works out the
 * local-to-body matrix and rebuilds the fixtures if that matrix moved or the shape was marked
 * dirty. Fixtures sit on a host Rigidbody2D or on an own static body. Bounds, point tests and
 * closest-point queries run pending syncs first, so they see changes made in the same frame.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/physics/SurfaceEffector2D.h"

namespace Platform {

namespace {
// The translation tolerance grows with the distance from the origin, as float precision falls
// there: at tx = 500 it is 0.05, near the origin 0.0001. A NaN fails the comparisons and so counts
// as a difference.
bool Near(const Matrix3& a, const Matrix3& b) {
    // Loose enough for float noise of write-back round trips, so contacts are not restarted.
    const float e = 1e-4f, et = 1e-4f * std::max({1.0f, std::fabs(a.tx), std::fabs(a.ty)});
    return std::fabs(a.a - b.a) < e && std::fabs(a.b - b.b) < e && std::fabs(a.c - b.c) < e &&
           std::fabs(a.d - b.d) < e && std::fabs(a.tx - b.tx) < et && std::fabs(a.ty - b.ty) < et;
}
// Frame of a body pose as a matrix, for mapping world points into it.
Matrix3 BodyFrameInverse(const b2Body* b) {
    return Matrix3::TRS(ToV(b->GetPosition()), b->GetAngle() * kRadToDeg, {1, 1}).Inverse();
}
}  // namespace

Collider2D::Collider2D() = default;

Collider2D::~Collider2D() {
    ForgetIgnores();  // one that never ran gets no OnDestroy
    if (world_ && (host_ || ownBody_)) Detach();
}

void Collider2D::Warn(const char* what) const {
    if (warned_) return;
    warned_ = true;
    Log::Warning(std::string("Collider2D '") + (gameObject() ? gameObject()->name : std::string()) + "': " + what);
}

void Collider2D::MarkShapeDirty() {
    // Nothing is lost by returning here while disabled: OnEnable clears built_ and queues the
    // collider anyway.
    if (!isActiveAndEnabled() || !world_) return;
    built_ = false;
    world_->QueueCollider(this);
}

void Collider2D::OnEnable() {
    world_ = &PhysicsWorld::Get();
    contacts_.reserve(8);  // room for a few contacts now rather than while the field moves
    // The serial is drawn once and kept through later disabling and enabling, so the creation
    // order stays stable.
    if (!serial_) serial_ = world_->NextSerial();
    if (!effector_)
        if (auto* e = gameObject()->GetComponent<SurfaceEffector2D>(); e && e->isActiveAndEnabled()) effector_ = e;
    built_ = false;
    world_->QueueCollider(this);
}

void Collider2D::OnDisable() {
    if (!world_) return;
    world_->RemoveCollider(this);
    Detach();
}

void Collider2D::OnDestroy() { ForgetIgnores(); }

void Collider2D::ForgetIgnores() {
    for (Collider2D* o : ignored_) std::erase(o->ignored_, this);
    ignored_.clear();
}

void Collider2D::OnTransformChanged() {
    // built_ is left alone: if the object moved together with its body, Sync finds the same
    // relative matrix and keeps the fixtures.
    if (isActiveAndEnabled() && world_) world_->QueueCollider(this);
}

void Collider2D::OnLayerChanged() {
    if (world_ && world_->locked()) return;
    for (b2Fixture* f : fixtures_) f->Refilter();
}

Rigidbody2D* Collider2D::FindBody() const {
    // The search starts at this object. A body component that is disabled or has no Box2D body yet
    // is passed over, and the search goes on to the parents.
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (auto* rb = g->GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled() && rb->body()) return rb;
    return nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (queued_ && world_) world_->Sync();  // a body above came or went in this frame
    return host_;
}

void Collider2D::DestroyFixtures() {
    if (fixtures_.empty()) return;
    // The fixtures share one body, so the first one tells which; this works for the host and for
    // the own static body alike.
    b2Body* b = fixtures_.front()->GetBody();
    for (b2Fixture* f : fixtures_) b->DestroyFixture(f);
    fixtures_.clear();
    if (host_) host_->MarkMassDirty();
}

void Collider2D::Detach() {
    if (world_->RefuseLocked("removing a collider")) return;
    world_->EndHeld(this);
    // Must run before host_ is cleared, because it marks the host's mass for recalculation, and
    // before the own body is destroyed, which would free the fixtures with it.
    DestroyFixtures();
    if (host_) std::erase(host_->colliders_, this);
    host_ = nullptr;
    if (ownBody_) world_->world().DestroyBody(ownBody_);
    ownBody_ = nullptr;
    built_ = false;
}

void Collider2D::Sync() {
    if (!isActiveAndEnabled()) return;
    Rigidbody2D* rb = FindBody();
    // True when the host changed, or on a first sync with no body above. A collider already on its
    // own static body, still without a host, keeps it.
    if (rb != host_ || (!rb && !ownBody_)) {
        Detach();
        if (rb) {
            host_ = rb;
            rb->colliders_.push_back(this);
        } else {
            b2BodyDef def;
            def.type = b2_staticBody;
            ownBody_ = world_->world().CreateBody(&def);
        }
    }
    const Transform* t = transform();
    if (ownBody_) {
        Vector3 p = t->position();
        b2Vec2 pos(p.x, p.y);
        float angle = BodyAngleOf(t) * kDegToRad;
        if (!Finite(ToV(pos)) || !Finite(angle)) {
            Warn("non-finite pose refused");
        } else if (!(ownBody_->GetPosition() == pos) || ownBody_->GetAngle() != angle) {
            // Reached only when the pose really differs, so a static collider that was queued
            // without moving does not wake its neighbours.
            ownBody_->SetTransform(pos, angle);
            world_->WakeAround(this);
        }
    }
    b2Body* body = host_ ? host_->body() : ownBody_;
    // Maps local space to world, then world into the body's frame. Box2D bodies have no scale, so
    // the object's scale stays in this matrix and must go into the shapes: a 1 by 1 box on an
    // object scaled by 2 is built 2 by 2.
    Matrix3 toBody = BodyFrameInverse(body) * t->localToWorldMatrix();
    if (built_ && Near(toBody, builtWith_)) return;
    Rebuild(toBody);
}

void Collider2D::Rebuild(const Matrix3& toBody) {
    // Contacts of shapes rebuilt as the same kind are held, so that colliders that still
    // overlap keep their contact; a change of kind ends them.
    bool sameKind = builtTrigger_ == trigger_;
    if (!sameKind) world_->EndHeld(this);
    // Box2D reports the end of contacts from within DestroyFixture, so the old fixtures have to go
    // between these two calls, while the world knows that a rebuild is running.
    world_->BeginRebuild(this, sameKind);
    DestroyFixtures();
    world_->EndRebuild();
    builtTrigger_ = trigger_;
    builtWith_ = toBody;
    // Set before the shapes are made, so a shape that the builder refuses is not retried on each
    // sync, only after a change.
    built_ = true;
    b2Body* body = host_ ? host_->body() : ownBody_;
    if (!body) return;
    static ShapeBuilder builder;  // reused: rebuilding is rare and single-threaded
    builder.Reset();
    BuildShapes(builder, toBody);
    if (!builder.problem().empty()) Warn(builder.problem().c_str());
    PhysicsMaterial2D m = material_.value_or(PhysicsMaterial2D{});
    for (auto& s : builder.shapes()) {
        b2FixtureDef def;
        // CreateFixture clones the shape, so the shared builder may be reset for the next
        // collider.
        def.shape = s.get();
        def.density = density_;
        def.friction = m.friction;
        def.restitution = m.bounciness;
        def.isSensor = trigger_;
        // Each fixture points back to this collider, which is how several Box2D shapes count as
        // one.
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        fixtures_.push_back(body->CreateFixture(&def));
    }
    if (host_) host_->MarkMassDirty();
    world_->WakeAround(this);
}

void Collider2D::ApplyMaterial() {
    PhysicsMaterial2D m = material_.value_or(PhysicsMaterial2D{});
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(m.friction);
        f->SetRestitution(m.bounciness);
    }
    // Live contacts keep their mixed values; refresh them.
    for (b2Fixture* f : fixtures_)
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next)
            if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f) {
                e->contact->ResetFriction();
                e->contact->ResetRestitution();
            }
}

void Collider2D::SetOffset(Vector2 o) {
    if (!Finite(o)) {
        Warn("non-finite offset refused");
        return;
    }
    offset_ = o;
    MarkShapeDirty();
}

void Collider2D::SetIsTrigger(bool value) {
    if (trigger_ == value) return;
    trigger_ = value;
    MarkShapeDirty();  // rebuilt: contacts of the old kind end, the new kind begins
}

void Collider2D::SetDensity(float d) {
    if (!Finite(d) || d < 0) {
        Warn("density must be finite and not negative");
        return;
    }
    density_ = d;
    // In Box2D a new density does not change the body's mass by itself, hence the mark on the host
    // below. No rebuild is needed, so contacts go on.
    for (b2Fixture* f : fixtures_) f->SetDensity(d);
    if (host_) host_->MarkMassDirty();
}

void Collider2D::SetSharedMaterial(std::optional<PhysicsMaterial2D> m) {
    if (m && (!Finite(m->friction) || !Finite(m->bounciness) || m->friction < 0 || m->bounciness < 0)) {
        Warn("material values must be finite and not negative");
        return;
    }
    // An empty material is accepted and puts the default friction and bounciness back on the
    // existing fixtures.
    material_ = m;
    ApplyMaterial();
}

Rect Collider2D::bounds() const {
    if (queued_ && world_) world_->Sync();
    if (fixtures_.empty()) return {};
    // Starts from a real box, since combining with an all-zero one would stretch the bounds to the
    // world origin.
    b2AABB box = fixtures_.front()->GetAABB(0);
    for (b2Fixture* f : fixtures_)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) box.Combine(f->GetAABB(i));
    return Rect::MinMax(ToV(box.lowerBound), ToV(box.upperBound));
}

bool Collider2D::OverlapPoint(Vector2 p) const {
    if (world_) world_->Sync();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(p))) return true;
    return false;
}

Vector2 Collider2D::ClosestPoint(Vector2 p) const {
    if (world_) world_->Sync();
    // Handled first because the distance search below gives no useful surface point once the
    // shapes overlap.
    if (OverlapPoint(p)) return p;
    float best = INFINITY;
    Vector2 out = p;
    b2CircleShape point;
    // The query point is treated as a circle of radius 0, so Box2D's shape distance can be used
    // for it.
    point.m_radius = 0;
    b2DistanceProxy proxyB;
    proxyB.Set(&point, 0);
    for (b2Fixture* f : fixtures_)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2DistanceInput in;
            in.proxyA.Set(f->GetShape(), i);
            in.proxyB = proxyB;
            in.transformA = f->GetBody()->GetTransform();
            in.transformB.Set(ToB2(p), 0);
            // Counts the radius of round shapes, so the result lies on their surface: for a circle
            // of radius 1 at the origin and the point (3, 0), the distance is 2 and the result (1,
            // 0).
            in.useRadii = true;
            b2SimplexCache cache;
            // An empty cache makes the search start afresh; the rest of the struct is
            // uninitialised and must not be read.
            cache.count = 0;
            b2DistanceOutput o;
            b2Distance(&o, &cache, &in);
            if (o.distance < best) {
                best = o.distance;
                out = ToV(o.pointA);
            }
        }
    // Without fixtures the loop does not run and the query point itself comes back.
    return out;
}

bool Collider2D::IsTouching(const Collider2D* other) const { return world_ && world_->IsTouching(this, other); }

}  // namespace Platform
