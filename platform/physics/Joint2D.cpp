/*
 * Manages the life of a Box2D joint on behalf of a component: finding the connected body, placing
 * the anchors, creating, replacing and breaking. Setters store a value and call Rebuild, which
 * queues the joint with PhysicsWorld; Build then does the work and calls the subclass's Create.
 * The connected body may be pending as a path until the objects it names exist. Anchors and the
 * reference angle are worked out once and kept in flags-guarded fields, so that a later rebuild
 * restores the same joint.
 */
#include "platform/physics/Joint2D.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace Platform {

namespace {
Vector2 Lossy(const Transform* t) {
    Vector3 s = t->lossyScale();
    return {s.x, s.y};
}
Vector2 Point(const Transform* t, Vector2 p) {
    Vector3 w = t->TransformPoint({p.x, p.y, 0});
    return {w.x, w.y};
}
/// The object a relative path names from a start object, or null.
GameObject* FollowPath(GameObject* from, const std::string& path) {
    GameObject* at = from;
    size_t begin = 0;
    // With "../Arm" the first pass takes ".." and sets begin to 3, the second takes "Arm" and sets
    // begin to 7, past the size of 6. Empty steps and "." stay on the same object, so an empty
    // path gives the start object.
    while (at && begin <= path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        std::string step = path.substr(begin, end - begin);
        if (step == "..") {
            at = at->parent();
        } else if (!step.empty() && step != ".") {
            GameObject* child = nullptr;
            for (auto& c : at->children())
                if (c->name == step) {
                    // Among children with the same name, the first one is taken.
                    child = c.get();
                    break;
                }
            at = child;
        }
        begin = end + 1;
    }
    return at;
}
}  // namespace

void Joint2D::Warn(const char* what) {
    // One warning per component: after the first, later ones are dropped even if their text
    // differs.
    if (warned_) return;
    warned_ = true;
    Log::Warning(std::string("Joint2D '") + (gameObject() ? gameObject()->name : std::string()) + "': " + what);
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return gameObject()->GetComponent<Rigidbody2D>(); }

void Joint2D::SetConnectedBodyPath(std::string path) {
    connectedPath_ = std::move(path);
    connected_ = nullptr;
    // Set from the path, not from a found body, so that Build waits for the body instead of
    // attaching the joint to the world.
    hasConnected_ = !connectedPath_.empty();
    autoDone_ = false;
    Rebuild();
}

Rigidbody2D* Joint2D::connectedBody() const {
    if (!connectedPath_.empty()) ResolveConnectedPath();
    return connected_.Get();
}

void Joint2D::ResolveConnectedPath() const {
    GameObject* self = gameObject();
    GameObject* named = self ? FollowPath(self, connectedPath_) : nullptr;
    Rigidbody2D* body = named ? named->GetComponent<Rigidbody2D>() : nullptr;
    // The path is kept on failure, so a later call can try again.
    if (!body) return;
    connected_ = body;
    connectedPath_.clear();
}

std::string Joint2D::RelativeConnectedBodyPath() const {
    Rigidbody2D* other = connected_.Get();
    const GameObject* self = gameObject();
    if (!other || !self) return connectedPath_;
    // Up from this object to the nearest ancestor of the target, then down to it.
    std::string up;
    // For self Body/Arm and target Body/Leg/Foot, the first pass finds no match and sets up to
    // "..". The second reaches Body with down equal to "Leg/Foot" and returns "../Leg/Foot". A
    // target on the same object gives ".".
    for (const GameObject* a = self; a; a = a->parent()) {
        std::string down;
        const GameObject* b = other->gameObject();
        while (b && b != a) {
            down = down.empty() ? b->name : b->name + "/" + down;
            b = b->parent();
        }
        if (b == a) return up.empty() ? (down.empty() ? "." : down) : (down.empty() ? up : up + "/" + down);
        up = up.empty() ? ".." : up + "/..";
    }
    return {};
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    // A path left pending would be resolved later and replace the body given here.
    connectedPath_.clear();
    connected_ = body;
    hasConnected_ = body != nullptr;
    autoDone_ = false;
    Rebuild();
}
void Joint2D::SetAnchor(Vector2 a) {
    if (!Finite(a)) return Warn("non-finite anchor refused");
    anchor_ = a;
    // An automatic connected anchor is derived from this anchor, so it has to be measured again.
    if (autoConnected_) autoDone_ = false;
    Rebuild();
}
void Joint2D::SetConnectedAnchor(Vector2 a) {
    if (!Finite(a)) return Warn("non-finite connected anchor refused");
    connectedAnchor_ = a;
    // Otherwise the next Build could overwrite the given point with a measured one.
    autoConnected_ = false;
    Rebuild();
}
void Joint2D::SetAutoConfigureConnectedAnchor(bool value) {
    autoConnected_ = value;
    autoDone_ = false;
    Rebuild();
}
void Joint2D::SetEnableCollision(bool value) {
    collide_ = value;
    Rebuild();
}
void Joint2D::SetBreakForce(float f) {
    // Infinity must pass here, since it is the default and means the joint does not break.
    if (std::isnan(f)) return Warn("NaN break force refused");
    breakForce_ = f;  // read at the next check
    if (world_) world_->UpdateBreakable(this);
}
void Joint2D::SetBreakTorque(float t) {
    if (std::isnan(t)) return Warn("NaN break torque refused");
    breakTorque_ = t;
    if (world_) world_->UpdateBreakable(this);
}

void Joint2D::Rebuild() {
    // The flag makes Build replace a live joint even when neither scale has changed.
    rebuild_ = true;
    if (world_ && isActiveAndEnabled()) world_->QueueJoint(this);
}

void Joint2D::OnEnable() {
    world_ = &PhysicsWorld::Get();
    world_->AddJoint(this);
    world_->QueueJoint(this);
}

void Joint2D::OnDisable() {
    if (!world_) return;
    // world_ stays set after this, which is why other methods also check isActiveAndEnabled before
    // queueing.
    DestroyJoint();
    world_->RemoveJoint(this);
}

void Joint2D::OnTransformChanged() {
    // Scale or mirroring of the owner moves the anchors: checked at the next sync.
    if (world_ && isActiveAndEnabled()) world_->QueueJoint(this);
}

void Joint2D::DestroyJoint() {
    if (!joint_ || world_->RefuseLocked("destroying a joint")) return;
    b2Joint* j = joint_;
    joint_ = nullptr;
    world_->world().DestroyJoint(j);
}

void Joint2D::Init(b2JointDef& def, const Frame& f) const {
    def.bodyA = f.bodyA;
    def.bodyB = f.bodyB;
    def.collideConnected = collide_;
    // Lets code that holds only the Box2D joint get back to this component.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
}

// Creates the joint, or replaces it when a setting or scale changed. It can be called repeatedly:
// a missing body or unresolved path just returns, leaving the joint for a later attempt.
void Joint2D::Build() {
    if (!isActiveAndEnabled() || broken_ || !world_) return;
    Rigidbody2D* own = attachedRigidbody();
    if (!own || !own->body()) return Warn("needs a Rigidbody2D on its object");
    if (!connectedPath_.empty()) {
        ResolveConnectedPath();
        if (!connectedPath_.empty()) return Warn("its connected body path names no body");
    }
    Rigidbody2D* other = connected_.Get();
    if (hasConnected_ && (!other || !other->body())) return;  // waits for the body to come back
    b2Body* bodyA = other ? other->body() : world_->groundBody();
    if (bodyA == own->body()) return Warn("cannot connect a body to itself");
    Vector2 scale = Lossy(transform()), otherScale = other ? Lossy(other->transform()) : Vector2{1, 1};
    if (joint_) {
        // A plain move also queues the joint through OnTransformChanged; this test keeps the
        // existing joint in that case.
        if (!rebuild_ && scale == builtScale_ && otherScale == builtOtherScale_) return;
        DestroyJoint();
    }
    rebuild_ = false;
    // Mirroring on one axis gives a negative product, as with (-1, 1). Mirroring on both gives a
    // positive one, since that equals a half turn.
    bool mirrored = scale.x * scale.y < 0;
    Vector2 worldB = Point(transform(), anchor_);
    // Measured once, so rebuilding after the bodies have moved apart keeps the original connected
    // anchor.
    if (autoConnected_ && !autoDone_) {
        if (other) {
            Vector3 l = other->transform()->InverseTransformPoint({worldB.x, worldB.y, 0});
            connectedAnchor_ = {l.x, l.y};
        } else {
            connectedAnchor_ = worldB;
        }
        autoDone_ = true;
    }
    Vector2 worldA = other ? Point(other->transform(), connectedAnchor_) : connectedAnchor_;
    // The angle between the bodies is captured at the first build and reused, so disabling and
    // enabling the joint does not accept a drifted angle as the new rest pose.
    if (!refSet_) {
        refAngle_ = own->body()->GetAngle() - bodyA->GetAngle();
        refSet_ = true;
        builtMirror_ = mirrored;
    } else if (mirrored != builtMirror_) {
        // A mirrored owner turns in the opposite sense, so a reference of 0.5 radians becomes
        // -0.5.
        refAngle_ = -refAngle_;
        builtMirror_ = mirrored;
    }
    if (!Finite(worldA) || !Finite(worldB)) return Warn("non-finite anchor point");
    joint_ = Create(world_->world(), {bodyA, own->body(), worldA, worldB, refAngle_, mirrored});
    builtScale_ = scale;
    builtOtherScale_ = otherScale;
}

Vector2 Joint2D::reactionForce() const {
    return joint_ && world_ ? ToV(joint_->GetReactionForce(world_->invDt())) : Vector2{};
}
float Joint2D::reactionTorque() const { return joint_ && world_ ? joint_->GetReactionTorque(world_->invDt()) : 0; }
// Build passes the owner as body B, so the owner's side is Box2D's anchor B.
Vector2 Joint2D::worldAnchor() const { return joint_ ? ToV(joint_->GetAnchorB()) : Vector2{}; }
Vector2 Joint2D::connectedWorldAnchor() const { return joint_ ? ToV(joint_->GetAnchorA()) : Vector2{}; }

void Joint2D::Break(float, float) {
    // Build returns early on this flag, so the joint cannot come back before DeliverBreak runs.
    broken_ = true;
    DestroyJoint();
}

void Joint2D::DeliverBreak() {
    SetEnabled(false);
    GameObject* g = gameObject();
    auto& comps = g->components();
    // Reads the size and element afresh on each turn, because a callback may add components and
    // invalidate iterators.
    for (size_t i = 0; i < comps.size(); ++i)
        if (Behaviour* b = comps[i]->AsBehaviour(); b && b->isActiveAndEnabled())
            Guarded("OnJointBreak2D", [&] { b->OnJointBreak2D(this); });
    Engine::Get().Destroy(this);
}

void Joint2D::LostJoint() {
    // Box2D destroyed the joint with one of its bodies.
    joint_ = nullptr;
    Rigidbody2D* other = connected_.Get();
    Rigidbody2D* own = attachedRigidbody();
    // The component goes only if an end is gone for good. If a body was merely removed while its
    // Rigidbody2D lives on, the component stays and can be built again.
    bool gone = (hasConnected_ && (!other || other->IsDestroying() || Doomed(other->gameObject()))) || !own ||
                own->IsDestroying() || Doomed(gameObject());
    if (gone) {
        if (world_) world_->RemoveJoint(this);
        Engine::Get().Destroy(this);
    }
}

}  // namespace Platform
