/*
 * Turns a collision of the bat's blade into a wound: the contact callback drops contacts that are
 * not the blade's, then passes the other object, the first contact point and the size of the
 * summed impulse to BladeHit, which applies the threshold.
 */
#include "weapons/BaseballBatController.h"

#include "framework/UltilsFuntion.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision2D.h"
#include "weapons/MeleeHit.h"

using namespace Platform;

namespace Tumbleworks {

void BaseballBatController::DescribeType(ComponentTypeBuilder<BaseballBatController>& t) {
    t.Base<BaseObjectController>();
}

void BaseballBatController::OnCollisionEnter2D(Collision2D& collision) {
    if (!MeleeHit::IsBladeContact(collision)) return;
    Vector2 p = collision.contactCount() > 0 ? collision.GetContact(0).point : Vector2{};
    BladeHit(MeleeHit::OtherOf(collision), p, VexaFramework::UltilsFuntion::ComputeTotalImpulse(collision).Magnitude());
}

void BaseballBatController::BladeHit(GameObject* other, Vector2 point, float impulse) {
    // The comparison is strict, so an impulse of exactly 5 does nothing.
    if (impulse > kMinImpulse) MeleeHit::Wound(other, point, damage);
}

void BaseballBatController::FlipVerticle() {
    BaseObjectController::FlipVerticle();
    MeleeHit::FlipY(gameObject());
}

}  // namespace Tumbleworks
