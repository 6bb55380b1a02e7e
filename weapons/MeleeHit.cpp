/*
 * Stateless helpers for a melee contact: a collision is resolved to the object that answers for
 * it, which can then be tested, wounded or stuck to. Nothing is kept between calls, so the order
 * is up to the caller.
 */
#include "weapons/MeleeHit.h"

#include "framework/TagConfig.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"
#include "playfield/IGeneralObject.h"

using namespace Platform;

namespace Tumbleworks {

GameObject* MeleeHit::OtherOf(const Collision2D& collision) {
    Collider2D* c = collision.collider;
    if (!c) return collision.gameObject;
    GameObject* g = c->gameObject();
    // Tested before the body, so that a part with its own IGeneralObject is not mistaken for the
    // larger body it belongs to.
    if (g->GetComponent<IGeneralObject>()) return g;
    if (Rigidbody2D* body = c->attachedRigidbody()) return body->gameObject();
    return g;
}

bool MeleeHit::IsBladeContact(const Collision2D& collision) {
    return collision.otherCollider &&
           collision.otherCollider->gameObject()->CompareTag(VexaFramework::TagConfig::Blade);
}

// Null, or an object without IGeneralObject, counts as not pierceable.
bool MeleeHit::IsCanPierce(GameObject* other) {
    auto* general = other ? other->GetComponent<IGeneralObject>() : nullptr;
    return general && general->IsCanPierce();
}

void MeleeHit::Wound(GameObject* other, Vector2 point, float damage) {
    if (!other) return;
    if (auto* d = other->GetComponent<IDamage>()) d->TakeDamage(damage, point, SourceTakeDamage::Trigger);
    if (auto* e = other->GetComponent<IEffectHuman>()) e->BleedingEffect(point, 5, 0.8f);
}

// Both objects must be non-null. Each call adds another joint to the weapon, so repeats are the
// caller's to prevent.
FixedJoint2D* MeleeHit::Stick(GameObject* weapon, GameObject* other, float breakLimit) {
    auto* joint = weapon->AddComponent<FixedJoint2D>();
    joint->SetAutoConfigureConnectedAnchor(true);
    joint->SetAnchor(kStickAnchor);
    joint->SetConnectedBody(other->GetComponent<Rigidbody2D>());
    // One limit serves both, so a hard pull or a hard twist can break the hold.
    joint->SetBreakForce(breakLimit);
    joint->SetBreakTorque(breakLimit);
    return joint;
}

void MeleeHit::FlipY(GameObject* weapon) {
    Vector3 s = weapon->transform()->localScale();
    weapon->transform()->SetLocalScale({s.x, -s.y, s.z});
}

}  // namespace Tumbleworks
