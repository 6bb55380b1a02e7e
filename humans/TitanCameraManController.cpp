/*
 * Drives a laser and a hammer as two separate timer chains on top of the human base. Awake finds
 * both parts in the hierarchy, AutoAttack(true) takes the first step of each chain, and from then
 * on a step changes its part and books the next one through its own tween handle. Stopping kills
 * the handles and quiets the parts but leaves the two phase flags as they are, so the flags decide
 * what the next start does.
 */
#include "humans/TitanCameraManController.h"

#include "framework/TransformExtension.h"
#include "humans/LaserController.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonMath.h"
#include "platform/core/Random.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/tween/Tweens.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void TitanCameraManController::DescribeType(ComponentTypeBuilder<TitanCameraManController>& t) {
    t.Base<HumanController>();
    // Both pushes default to zero, so the hammer cycle moves nothing until these fields are given
    // values. They are written for a titan facing right.
    t.Field("forceJump", &TitanCameraManController::forceJump);
    t.Field("forceStomp", &TitanCameraManController::forceStomp);
}

void TitanCameraManController::Awake() {
    HumanController::Awake();
    // A missing link at any level leaves laserBody empty, and later uses test it before acting.
    if (Transform* middle = TransformExtension::FindTransformRecursive(transform(), "MiddleBody"))
        if (Transform* mount = middle->Find("LaserFront"))
            if (Transform* laser = mount->Find("laser"))
                laserBody = laser->gameObject()->GetComponent<LaserController>();
    if (LaserController* laser = laserBody.Get()) laser->SetPara(kLaserDamage, kLaserTick, kLaserReach, kLaserPush);
    if (Transform* hand = TransformExtension::FindTransformRecursive(transform(), "HandFront"))
        if (Transform* hammer = hand->Find("Hammer"))
            constantForceHammer = hammer->gameObject()->GetComponent<ConstantForce2D>();
}

void TitanCameraManController::OnDisable() {
    HumanController::OnDisable();
    Kill(tweenLaserAttack);
    Kill(tweenHammerAttack);
}

void TitanCameraManController::Start() {
    HumanController::Start();
    scaleForceWalk = kWalkFactor;
    if (LaserController* laser = laserBody.Get()) laser->Deactive();
}

// Ends both chains at whatever step they are in. The phase flags must survive this call, since the
// next start toggles them.
void TitanCameraManController::StopCycles() {
    Kill(tweenLaserAttack);
    Kill(tweenHammerAttack);
    if (LaserController* laser = laserBody.Get()) laser->Deactive();
    // A ConstantForce2D goes on applying its last force, so killing the timer alone would leave
    // the hammer driven.
    SetHammerPush({0, 0});
}

void TitanCameraManController::Dead() {
    HumanController::Dead();
    StopCycles();
}

void TitanCameraManController::AutoAttack(bool isActive) {
    HumanController::AutoAttack(isActive);
    if (!isActive) {
        StopCycles();
        return;
    }
    // A repeated start adds no second chain, because each step first kills its pending timer, but
    // it does move both cycles on to their next phase at once.
    FrequeceLaserAttack();
    FrequeceHammerAttack();
}

void TitanCameraManController::SetHammerPush(Vector2 push) {
    if (ConstantForce2D* f = constantForceHammer.Get(); f && !f->IsDestroying()) f->force = push;
}

// Toggles the laser and books the opposite toggle. From the initial false flag, the first call
// turns the laser on and the second turns it off.
void TitanCameraManController::FrequeceLaserAttack() {
    Kill(tweenLaserAttack);
    const bool wasOn = isFrequencyLaserActive;
    isFrequencyLaserActive = !wasOn;
    if (LaserController* laser = laserBody.Get()) {
        if (wasOn) laser->Deactive();
        else laser->Active();
    }
    tweenLaserAttack =
        Tweens::Delay(Random::Range(kLaserMin, kLaserMax), [this] { FrequeceLaserAttack(); }).BindTo(this);
}

void TitanCameraManController::FrequeceHammerAttack() {
    Kill(tweenHammerAttack);
    isFrequencyHammerAttack = !isFrequencyHammerAttack;
    // Cleared before the branch, so the slam's push ends here when the cycle goes into its rest.
    SetHammerPush({0, 0});
    if (!isFrequencyHammerAttack) {
        tweenHammerAttack =
            Tweens::Delay(Random::Range(kRestMin, kRestMax), [this] { FrequeceHammerAttack(); }).BindTo(this);
        return;
    }
    // The scale is read at each use, so a turn between lift and slam sends the slam to the new
    // side. Facing left, a push of {3, 5} becomes {-3, 5}.
    auto mirrored = [this](Vector2 v) { return Vector2{transform()->localScale().x > 0 ? v.x : -v.x, v.y}; };
    SetHammerPush(mirrored(forceJump));
    // The slam's timer replaces the lift's in the same handle, so StopCycles can cancel the cycle
    // in either part. The helper is captured by value because it must outlive this call.
    tweenHammerAttack = Tweens::Delay(kLift, [this, mirrored] {
                            SetHammerPush(mirrored(forceStomp));
                            tweenHammerAttack = Tweens::Delay(kStomp, [this] { FrequeceHammerAttack(); }).BindTo(this);
                        }).BindTo(this);
}

}  // namespace Tumbleworks
