/*
 * Ties one Box2D body to the object's transform. The settings live in plain fields, so they can be
 * set while there is no body: OnEnable builds the body from them, and the setters pass a change on
 * when a body exists. PullPose carries the transform to the body and PushPose the other way; each
 * notes the transform version it left behind. Mass changes raise a flag that ApplyMass clears.
 * Box2D forbids creating, destroying or moving bodies inside a step, so such calls ask
 * RefuseLocked first and give up when it returns true.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

namespace {
// The table follows RigidbodyType2D's order. Box2D numbers its types the other way round (static
// 0, dynamic 2), so a plain cast would swap them. There is no range check here; callers must pass
// 0 to 2.
b2BodyType ToB2Type(RigidbodyType2D t) {
    static constexpr b2BodyType kTypes[] = {b2_dynamicBody, b2_kinematicBody, b2_staticBody};
    return kTypes[static_cast<int>(t)];
}
// False tells the caller to leave its state alone: a NaN inside the solver would spread to
// whatever the body touches.
bool CheckFinite(float v, const char* what) {
    if (Finite(v)) return true;
    Log::Warning(std::string("Rigidbody2D: non-finite ") + what + " refused");
    return false;
}
bool CheckFinite(Vector2 v, const char* what) {
    if (Finite(v)) return true;
    Log::Warning(std::string("Rigidbody2D: non-finite ") + what + " refused");
    return false;
}
}  // namespace

// OnDisable clears body_, so after an ordinary disable this does nothing.
Rigidbody2D::~Rigidbody2D() {
    if (body_ && world_) OnDisable();
}

void Rigidbody2D::OnEnable() {
    world_ = &PhysicsWorld::Get();
    if (world_->RefuseLocked("creating a body")) return;
    b2BodyDef def;
    def.type = ToB2Type(type_);
    Vector2 p{transform()->position().x, transform()->position().y};
    def.position = ToB2(p);
    def.angle = BodyAngleOf(transform()) * kDegToRad;
    def.gravityScale = gravityScale_;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.fixedRotation = freezeRotation_;
    def.enabled = simulated_;
    // The way back from the Box2D body to this component; a raw pointer, good only while the
    // component lives.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->world().CreateBody(&def);
    world_->AddBody(this);
    written_ = false;
    // Take over the colliders beneath that have no nearer body.
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>())
        if (c->isActiveAndEnabled() && c->FindBody() == this && c->host_ != this) {
            // Reached when a body appears between a collider and its former host, for example on a
            // child of another body. The collider lets go of the old host before it is queued for
            // this one.
            c->Detach();
            world_->QueueCollider(c);
        }
    // The new Box2D body knows nothing of mass_ or autoMass_ yet.
    MarkMassDirty();
    world_->RequeueJoints();
}

void Rigidbody2D::OnDisable() {
    if (!body_ || !world_) return;
    if (world_->RefuseLocked("destroying a body")) return;
    // Colliders that stay in the scene join the next body up (or their own static body).
    auto cols = colliders_;
    // The loop runs over a copy, so a change to colliders_ during Detach can't invalidate it.
    for (Collider2D* c : cols) {
        c->Detach();
        if (c->enabled() && c->gameObject()->activeInHierarchy() && !Doomed(c->gameObject()) && c->isActiveAndEnabled())
            world_->QueueCollider(c);
    }
    colliders_.clear();
    world_->RemoveBody(this);
    // body_ is cleared first because DestroyBody ends contacts and destroys attached joints, and
    // code called back from there must not find a dying body.
    b2Body* b = body_;
    body_ = nullptr;
    world_->world().DestroyBody(b);
}

// Only marks and queues. PullPose reads whatever the transform holds when it runs, so the last of
// several moves counts.
void Rigidbody2D::OnTransformChanged() {
    if (!body_) return;
    poseDirty_ = true;
    world_->QueueBody(this);
    world_->CheckParent(this);
}

void Rigidbody2D::PullPose() {
    poseDirty_ = false;
    Vector3 p = transform()->position();
    float angle = BodyAngleOf(transform());
    // Noted before the check below, so a refused pose counts as seen too. The body then keeps its
    // last good pose.
    writtenVersion_ = transform()->version();
    written_ = true;
    // A jointed chain would carry a bad pose to its other bodies, and every query would hit it.
    if (!Finite(Vector2{p.x, p.y}) || !Finite(angle)) {
        if (!poseWarned_) Log::Warning("Rigidbody2D '" + gameObject()->name + "': non-finite pose refused");
        poseWarned_ = true;
        return;
    }
    body_->SetTransform({p.x, p.y}, angle * kDegToRad);
    // Box2D ignores SetAwake on a static body, so the neighbours are woken instead; sleepers
    // resting on it would otherwise stay where they were.
    if (type_ == RigidbodyType2D::Static) {
        for (Collider2D* c : colliders_) world_->WakeAround(c);
    } else {
        body_->SetAwake(true);  // a kinematic body awake has its contacts looked at again
    }
}

void Rigidbody2D::PushPose() {
    Transform* t = transform();
    WriteBodyPose(body_, t, t->parent());
    // Read after the write, which may itself raise the version.
    writtenVersion_ = t->version();
    written_ = true;
}

void Rigidbody2D::MarkMassDirty() {
    massDirty_ = true;
    if (world_ && body_) world_->QueueMass(this);
}

// ResetMassData works out mass, centre and inertia from the shapes' densities; a manual mass then
// rescales that. With shapes of 2 kg and inertia 0.5, mass_ 6 gives scale 3 and inertia 1.5, the
// centre unchanged. If the shapes weigh nothing, the inertia is 0 and torque doesn't turn the
// body.
void Rigidbody2D::ApplyMass() {
    massDirty_ = false;
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    body_->ResetMassData();
    if (autoMass_) return;
    b2MassData md;
    body_->GetMassData(&md);
    float scale = md.mass > 0 ? mass_ / md.mass : 0;
    md.mass = mass_;
    md.I = scale > 0 ? md.I * scale : 0;
    body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    if (static_cast<int>(t) < 0 || static_cast<int>(t) > 2) return;
    type_ = t;
    if (!body_ || world_->RefuseLocked("changing a body type")) return;
    body_->SetType(ToB2Type(t));
    // SetType makes Box2D recompute the mass from the shapes, which drops a manual mass until
    // ApplyMass runs again.
    MarkMassDirty();
}

float Rigidbody2D::mass() const {
    if (!autoMass_ || !body_) return mass_;
    // Automatic mass is computed late, so a pending change is applied before reading. A kinematic
    // or static body reports 0 here.
    if (massDirty_) const_cast<Rigidbody2D*>(this)->ApplyMass();
    return body_->GetMass();
}

void Rigidbody2D::SetMass(float kg) {
    if (!CheckFinite(kg, "mass")) return;
    // Zero and negative values end up here too.
    if (kg < 1e-4f) {
        Log::Warning("Rigidbody2D: mass below 0.0001 clamped");
        kg = 1e-4f;
    }
    mass_ = kg;
    autoMass_ = false;
    MarkMassDirty();
    // Applied at once where possible, so that an impulse right after the call meets the new mass.
    // In a locked world the mark stays for later.
    if (body_ && !world_->locked()) ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool value) {
    autoMass_ = value;
    MarkMassDirty();
    if (body_ && !world_->locked()) ApplyMass();
}

float Rigidbody2D::inertia() const { return body_ ? body_->GetInertia() : 0; }
Vector2 Rigidbody2D::centerOfMass() const { return body_ ? ToV(body_->GetLocalCenter()) : Vector2{}; }
Vector2 Rigidbody2D::worldCenterOfMass() const { return body_ ? ToV(body_->GetWorldCenter()) : Vector2{}; }

void Rigidbody2D::SetGravityScale(float s) {
    if (!CheckFinite(s, "gravity scale")) return;
    gravityScale_ = s;
    if (body_) body_->SetGravityScale(s);
}
void Rigidbody2D::SetDrag(float d) {
    if (!CheckFinite(d, "drag")) return;
    // Negative damping would speed the body up, so -2 is stored as 0.
    drag_ = std::max(0.0f, d);
    if (body_) body_->SetLinearDamping(drag_);
}
void Rigidbody2D::SetAngularDrag(float d) {
    if (!CheckFinite(d, "angular drag")) return;
    angularDrag_ = std::max(0.0f, d);
    if (body_) body_->SetAngularDamping(angularDrag_);
}
void Rigidbody2D::SetFreezeRotation(bool value) {
    freezeRotation_ = value;
    if (body_ && !world_->RefuseLocked("freezing rotation")) body_->SetFixedRotation(value);
}

Vector2 Rigidbody2D::velocity() const { return body_ ? ToV(body_->GetLinearVelocity()) : Vector2{}; }
// Unlike the settings, a velocity isn't kept in a field: without a body the call has no effect.
void Rigidbody2D::SetVelocity(Vector2 v) {
    if (body_ && CheckFinite(v, "velocity")) body_->SetLinearVelocity(ToB2(v));
}
float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0; }
void Rigidbody2D::SetAngularVelocity(float w) {
    if (body_ && CheckFinite(w, "angular velocity")) body_->SetAngularVelocity(w * kDegToRad);
}

// With a body this is the body's own pose, so an outside move of the transform shows only after
// PullPose.
Vector2 Rigidbody2D::position() const {
    if (body_) return ToV(body_->GetPosition());
    Vector3 p = transform()->position();
    return {p.x, p.y};
}
float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : BodyAngleOf(transform()); }

// Keeps the angle and writes the transform straight away, so both agree when the call returns.
void Rigidbody2D::SetPosition(Vector2 p) {
    if (!body_ || !CheckFinite(p, "position") || world_->RefuseLocked("moving a body")) return;
    body_->SetTransform(ToB2(p), body_->GetAngle());
    PushPose();
}
void Rigidbody2D::SetRotation(float degrees) {
    if (!body_ || !CheckFinite(degrees, "rotation") || world_->RefuseLocked("turning a body")) return;
    body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
    PushPose();
}

// A force acts over the step, an impulse at once: on 2 kg, a force of 10 for 0.02 s adds 0.1 m/s,
// an impulse of 10 adds 5 m/s. Passing true wakes a sleeping body.
void Rigidbody2D::AddForce(Vector2 f, ForceMode2D mode) {
    if (!body_ || !CheckFinite(f, "force")) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(ToB2(f), true);
    else body_->ApplyForceToCenter(ToB2(f), true);
}
// Turns the vector without moving it: on a body rotated by 90 degrees, (1, 0) becomes (0, 1).
void Rigidbody2D::AddRelativeForce(Vector2 f, ForceMode2D mode) {
    if (body_ && CheckFinite(f, "force")) AddForce(ToV(body_->GetWorldVector(ToB2(f))), mode);
}
// A line of action that misses the centre of mass also spins the body.
void Rigidbody2D::AddForceAtPosition(Vector2 f, Vector2 p, ForceMode2D mode) {
    if (!body_ || !CheckFinite(f, "force") || !CheckFinite(p, "force point")) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(ToB2(f), ToB2(p), true);
    else body_->ApplyForce(ToB2(f), ToB2(p), true);
}
void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
    if (!body_ || !CheckFinite(t, "torque")) return;
    // Torque in N m; Box2D works in radians, so no conversion is needed here.
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(t, true);
    else body_->ApplyTorque(t, true);
}
// Adds the spin's share to the linear velocity: at 2 rad/s, a point 3 units right of a resting
// centre moves at (0, 6).
Vector2 Rigidbody2D::GetPointVelocity(Vector2 p) const {
    return body_ ? ToV(body_->GetLinearVelocityFromWorldPoint(ToB2(p))) : Vector2{};
}

void Rigidbody2D::SetSimulated(bool value) {
    simulated_ = value;
    if (body_ && !world_->RefuseLocked("switching simulation")) body_->SetEnabled(value);
}
bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
    // Box2D also zeroes the velocities and pending forces of a body put to sleep.
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::DescribeType(ComponentTypeBuilder<Rigidbody2D>& t) {
    // Clamping turns 7 into 2, where SetBodyType alone would ignore it.
    t.Property<int>(
        "bodyType", [](const Rigidbody2D& r) { return static_cast<int>(r.bodyType()); },
        [](Rigidbody2D& r, const int& v) { r.SetBodyType(static_cast<RigidbodyType2D>(std::clamp(v, 0, 2))); });
    t.Property<float>(
        "mass", [](const Rigidbody2D& r) { return r.mass(); }, [](Rigidbody2D& r, const float& v) { r.SetMass(v); });
    // Comes after mass because SetMass turns automatic mass off; applied in this order, the flag
    // has the last word.
    t.Property<bool>(
        "useAutoMass", [](const Rigidbody2D& r) { return r.useAutoMass(); },
        [](Rigidbody2D& r, const bool& v) { r.SetUseAutoMass(v); });
    t.Property<float>(
        "gravityScale", [](const Rigidbody2D& r) { return r.gravityScale(); },
        [](Rigidbody2D& r, const float& v) { r.SetGravityScale(v); });
    t.Property<float>(
        "drag", [](const Rigidbody2D& r) { return r.drag(); }, [](Rigidbody2D& r, const float& v) { r.SetDrag(v); });
    t.Property<float>(
        "angularDrag", [](const Rigidbody2D& r) { return r.angularDrag(); },
        [](Rigidbody2D& r, const float& v) { r.SetAngularDrag(v); });
    t.Property<bool>(
        "freezeRotation", [](const Rigidbody2D& r) { return r.freezeRotation(); },
        [](Rigidbody2D& r, const bool& v) { r.SetFreezeRotation(v); });
    t.Property<bool>(
        "simulated", [](const Rigidbody2D& r) { return r.simulated(); },
        [](Rigidbody2D& r, const bool& v) { r.SetSimulated(v); });
}

}  // namespace Platform
