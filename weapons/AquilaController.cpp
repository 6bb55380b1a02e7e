/*
 * Drives a blade that wounds on hard contact and hangs from what it strikes. A collision is
 * reduced to an object, one contact point and a total impulse, from which Hit decides wounding and
 * sticking separately. Whether the blade is held is read from the joint itself, so no flag has to
 * be kept in step.
 */
#include "weapons/AquilaController.h"

#include "framework/UltilsFuntion.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "weapons/MeleeHit.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;

namespace Tumbleworks {

void AquilaController::DescribeType(ComponentTypeBuilder<AquilaController>& t) { t.Base<BaseObjectController>(); }

void AquilaController::Awake() {
    BaseObjectController::Awake();
    forceThrow = WeaponUtil::ParaFloat(objectID, 1);
}

// A broken joint, or one already being destroyed, counts as free, so the blade can stick again.
bool AquilaController::IsStuck() const {
    const FixedJoint2D* j = fixedJoint.Get();
    return j && !j->IsDestroying() && !j->broken();
}

void AquilaController::OnCollisionEnter2D(Collision2D& collision) {
    Vector2 p = collision.contactCount() > 0 ? collision.GetContact(0).point : Vector2{};
    Hit(MeleeHit::OtherOf(collision), p, VexaFramework::UltilsFuntion::ComputeTotalImpulse(collision).Magnitude());
}

void AquilaController::Hit(GameObject* other, Vector2 point, float impulse) {
    if (!other) return;
    // An impulse of exactly 1 does not wound, yet the blade may still stick below.
    if (impulse > kMinImpulse) MeleeHit::Wound(other, point, damage);
    if (!IsStuck() && MeleeHit::IsCanPierce(other)) fixedJoint = MeleeHit::Stick(gameObject(), other, kBreak);
}

void AquilaController::Throw(float parentControllScale) {
    Rigidbody2D* body = mRigidbody2D.Get();
    if (!body) return;
    // A scale of 0 throws left: with forceThrow 10 the velocity is (-10, 2).
    const float d = parentControllScale > 0 ? 1.0f : -1.0f;
    body->SetVelocity(Vector2{d, 0.2f} * forceThrow);
    body->SetAngularVelocity(kSpin);
}

void AquilaController::HumanPickup(int layerHuman, IHumanController* humanScript) {
    BaseObjectController::HumanPickup(layerHuman, humanScript);
    if (FixedJoint2D* j = fixedJoint.Get(); j && !j->IsDestroying()) {
        j->SetEnabled(false);
        Engine::Get().Destroy(j);
    }
    fixedJoint = nullptr;
}

}  // namespace Tumbleworks
