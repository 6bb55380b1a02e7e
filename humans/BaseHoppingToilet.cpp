/*
 * Moves a toilet carrier by timed hops and shares auto attack with its riders. RunAnimWalk runs a
 * repeating timer that calls Hop, which acts only while the collision callbacks count a contact.
 */
#include "humans/BaseHoppingToilet.h"

#include "humans/HumanController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"

using namespace Platform;

namespace Tumbleworks {

void BaseHoppingToilet::OnDestroy() {
    Kill(tweenWalk);
    BaseToiletCarrier::OnDestroy();
}

void BaseHoppingToilet::OnCollisionEnter2D(Collision2D&) { ++contacts_; }

void BaseHoppingToilet::OnCollisionExit2D(Collision2D&) {
    // Stays at zero when a contact ends whose start was not counted.
    if (contacts_ > 0) --contacts_;
}

void BaseHoppingToilet::RunAnimWalk(bool isActive) {
    BaseObjectController::RunAnimWalk(isActive);
    // Killing the old timer first keeps repeated calls from stacking hops.
    Kill(tweenWalk);
    dictStatusActions.Set(ActionObjectType::Walk, isActive);
    if (isActive) tweenWalk = Tweens::Delay(kHopPeriod, [this] { Hop(); }).SetLoops(-1).BindTo(this);
}

void BaseHoppingToilet::Hop() {
    Rigidbody2D* body = mRigidbody2D.Get();
    if (!IsOnGround() || !body) return;
    body->SetVelocity({transform()->localScale().x > 0 ? kHopSpeedX : -kHopSpeedX, kHopSpeedY});
    // Back toward upright, faster the more it leans: the rotation is unwrapped, so a carrier
    // that turned over once spins a whole turn back.
    body->SetAngularVelocity(-body->rotation());
}

void BaseHoppingToilet::AutoAttack(bool isActive) {
    BaseObjectController::AutoAttack(isActive);
    // A rider may call back into this method; the nested call stops here, which ends the
    // recursion.
    if (passingAutoAttack_) return;
    passingAutoAttack_ = true;
    // A copy, so the loop stays valid if a rider's reaction changes toiletHumans.
    auto riders = toiletHumans;
    for (auto& r : riders)
        if (HumanController* h = r.Get()) h->AutoAttack(isActive);
    passingAutoAttack_ = false;
    dictStatusActions.Set(ActionObjectType::AutoAttack, isActive);
    RunAnimWalk(isActive);
}

void BaseHoppingToilet::ClearAnim() {
    BaseObjectController::ClearAnim();
    Kill(tweenWalk);
}

}  // namespace Tumbleworks
