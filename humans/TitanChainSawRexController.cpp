/*
 * Switches three saws with auto attack and moves the two arms through the torque on their
 * ConstantForce2D. Awake caches the saws in a fixed order, which lets the collision callbacks pass
 * the root's contacts to slot 0, the head saw. Turns and punches overwrite the same two hand
 * torques, so the latest one wins, and AutoAttack(false) is what returns them to zero, also at
 * death.
 */
#include "humans/TitanChainSawRexController.h"

#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/tween/Tweens.h"
#include "playfield/ISawSeparate.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void TitanChainSawRexController::DescribeType(ComponentTypeBuilder<TitanChainSawRexController>& t) {
    t.Base<HumanController>();
    t.Field("forceHandup", &TitanChainSawRexController::forceHandup);
}

void TitanChainSawRexController::Awake() {
    HumanController::Awake();
    chainSaws.clear();
    for (const char* name : {"sawHead", "sawHandFront", "sawHandBack"}) {
        Transform* t = TransformExtension::FindTransformRecursive(transform(), name);
        ISawSeparate* saw = t ? t->gameObject()->GetComponent<ISawSeparate>() : nullptr;
        if (saw) saw->SetSawPara(kSawDamage, kSawTick);
        // A missing saw is stored as null instead of being skipped; otherwise a hand saw could
        // slide into slot 0 and receive the root's contacts.
        chainSaws.push_back(saw);
    }
}

void TitanChainSawRexController::Start() {
    HumanController::Start();
    scaleForceWalk = kWalkFactor;
}

void TitanChainSawRexController::SetHandTorque(bool front, float torque) {
    if (ConstantForce2D* f = GetConstantForce({BodyType::Hand, front})) f->torque = torque;
}

void TitanChainSawRexController::SwitchSaws(bool on) {
    for (ISawSeparate* saw : chainSaws)
        if (saw) {
            if (on) saw->TurnOn();
            else saw->TurnOff();
        }
}

void TitanChainSawRexController::AutoAttack(bool isActive) {
    HumanController::AutoAttack(isActive);
    // FlipAllPart reads this flag to decide whether a turn may raise the arms.
    isAutoAttack = isActive;
    SwitchSaws(isActive);
    if (isActive) return;
    Tweens::Kill(tweenAttack);
    tweenAttack = {};
    SetHandTorque(true, 0);
    SetHandTorque(false, 0);
}

void TitanChainSawRexController::FlipAllPart(bool isRight) {
    HumanController::FlipAllPart(isRight);
    // Outside auto attack a turn must not write a torque, as nothing would clear it until auto
    // attack is next ended.
    if (!isAutoAttack) return;
    const float torque = isRight ? forceHandup : -forceHandup;
    SetHandTorque(true, torque);
    SetHandTorque(false, torque);
}

void TitanChainSawRexController::HandAttackAnim() {
    // With the default 4500, each hand gets 3150 to 5400 when facing right and the negative of
    // that range when facing left.
    const float sign = transform()->localScale().x > 0 ? 1.0f : -1.0f;
    for (bool front : {true, false}) SetHandTorque(front, sign * forceHandup * Random::Range(kPunchMin, kPunchMax));
}

void TitanChainSawRexController::Dead() {
    HumanController::Dead();
    SwitchSaws(false);
    // Besides turning the saws off a second time, this clears the flag, the attack tween and the
    // hand torques.
    AutoAttack(false);
}

void TitanChainSawRexController::OnCollisionEnter2D(Collision2D& collision) {
    // The checks cover a contact that comes before Awake has filled the list and a template
    // without a head saw.
    if (!chainSaws.empty() && chainSaws[0]) chainSaws[0]->InheritOnCollisionEnter2D(collision);
}

void TitanChainSawRexController::OnCollisionExit2D(Collision2D& collision) {
    if (!chainSaws.empty() && chainSaws[0]) chainSaws[0]->InheritOnCollisionExit2D(collision);
}

}  // namespace Tumbleworks
