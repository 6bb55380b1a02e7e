/*
 * Hovers by steering the body's velocity from a timed routine and goes off when shot, struck hard
 * or in contact with its target. Active measures the hover height and starts Balance, which runs
 * BalanceStep at once and then after each kStep wait. A step levels the body and nudges its
 * velocity towards the target, or towards the hover height when there is none. The Active state
 * outlives pins and decides whether the wings turn again and whether a resume restarts the
 * routine. Deactive, OnEnable and OnDisable stop it.
 */
#include "world/DroneBombController.h"

#include <algorithm>

#include "framework/LayermaskConfig.h"
#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/routine/Routines.h"
#include "platform/tween/Tweens.h"
#include "playfield/GameplayMgr.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void DroneBombController::DescribeType(ComponentTypeBuilder<DroneBombController>& t) { t.Base<BaseExplosiveObject>(); }

void DroneBombController::Awake() {
    BaseExplosiveObject::Awake();
    explosionPrefab = ExplosionBlast::LoadEffect(PrefabName::TimeBombExplosion);
    if (Transform* w = TransformExtension::FindTransformRecursive(transform(), "wingLeft"))
        wingLeft = w->gameObject()->GetComponent<Animator>();
    if (Transform* w = TransformExtension::FindTransformRecursive(transform(), "wingRight"))
        wingRight = w->gameObject()->GetComponent<Animator>();
}

void DroneBombController::OnEnable() {
    BaseExplosiveObject::OnEnable();
    StopBalance();
    Wings(false);
}

void DroneBombController::OnDisable() {
    BaseExplosiveObject::OnDisable();
    StopBalance();
    // A blast still waiting must not go off once the drone is disabled, or in its next use.
    Tweens::Kill(delayedBlast_);
    delayedBlast_ = {};
}

void DroneBombController::Wings(bool on) {
    if (Animator* a = wingLeft.Get()) a->SetEnabled(on);
    if (Animator* a = wingRight.Get()) a->SetEnabled(on);
}

void DroneBombController::StopBalance() {
    Routines::Stop(corouAutoBalance);
    corouAutoBalance = {};
}

Routine DroneBombController::Balance() {
    BalanceStep(true);
    while (true) {
        co_await WaitForSeconds(kStep);
        BalanceStep(false);
    }
}

void DroneBombController::Active() {
    BaseExplosiveObject::Active();
    dictStatusActions.Set(ActionObjectType::Active, true);
    Vector2 at = Position();
    // With the ground at y = -3 and a draw of 2 the drone holds -1; when the ray finds nothing the
    // previous height stays.
    if (RaycastHit2D hit = Physics2D::Raycast(at, {0, -1}, 3000, LayermaskConfig::maskGround))
        targetHeightFlying = hit.point.y + Random::Range(1.8f, 2.3f);
    StopBalance();
    corouAutoBalance = Routines::Start(this, Balance());
    if (!dictStatusActions.Get(ActionObjectType::Freeze)) Wings(true);
}

void DroneBombController::BalanceStep(bool first) {
    // At 0.06 a step the sum passes 1.5 after about 25 steps. A look without a result clears
    // trTarget, and the drone hovers again.
    if (first) {
        sinceLook_ = 0;
    } else if ((sinceLook_ += kStep) > deltaTimeFindTarget) {
        GameplayMgr* field = GameplayMgr::Current();
        trTarget = field ? field->FindNearestLiveObject(transform(), kLookRadius, nullptr, true, false) : nullptr;
        sinceLook_ = 0;
    }
    Rigidbody2D* body = mRigidbody2D.Get();
    if (!body) return;
    body->SetAngularVelocity(0);
    // Takes off a tenth of the tilt per step: 30 degrees become 27, then 24.3.
    body->SetRotation(body->rotation() + (0 - body->rotation()) * 0.1f);
    float g = std::clamp(body->gravityScale(), 0.3f, 1.0f);
    Vector2 wanted;
    if (Transform* target = trTarget.Get()) {
        Vector2 d = Vector2{target->position().x, target->position().y} - body->position();
        // Limits the chase speed: a target 16 units away counts as 8.
        if (d.Magnitude() > kMaxChase) d = d * (kMaxChase / d.Magnitude());
        wanted = (d + Vector2{0, kLift}) * g;
    } else {
        targetForceX = 0;
        // A tenth of the gap is added per step, so at gravity 9.81, scale 1 and a step every 0.067
        // s the loss of about 0.65 is balanced near 6.5; 7.3 climbs and 6.15 to 6.4 sinks slowly.
        targetForceY = targetHeightFlying > body->position().y ? 7.3f : Random::Range(6.15f, 6.4f);
        wanted = Vector2{targetForceX, targetForceY} * g;
    }
    Vector2 v = body->velocity();
    body->SetVelocity(v + (wanted - v) * 0.1f);
}

void DroneBombController::Deactive() {
    BaseExplosiveObject::Deactive();
    dictStatusActions.Set(ActionObjectType::Active, false);
    StopBalance();
    Wings(false);
}

void DroneBombController::Clear() {
    BaseExplosiveObject::Clear();
    Deactive();
}

void DroneBombController::Pin(bool isPin) {
    BaseExplosiveObject::Pin(isPin);
    if (Running()) Wings(!isPin);
}

void DroneBombController::OnResumeGame() {
    // Running Active again measures the ground anew, so the hover height may change.
    if (Running()) Active();
}

void DroneBombController::TakeDamage(float, Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) {
    if (spent()) return;
    if (sourceTakeDamage == SourceTakeDamage::Bullet) {
        ExplodeHere();
    } else if (sourceTakeDamage == SourceTakeDamage::Explosion &&
               Vector2::Distance(_posTrigger, Position()) < kBlastReach) {
        if (delayedBlast_) return;  // already going off
        delayedBlast_ = Tweens::Delay(Random::Range(0.0f, 0.5f), [this] { ExplodeHere(); }).BindTo(this);
    }
}

void DroneBombController::Explosion(Vector2 posExplosion) {
    if (spent()) return;
    BaseExplosiveObject::Explosion(posExplosion);
    PlaySound(SoundID::TimeBombExplosion);
}

void DroneBombController::OnCollisionEnter2D(Collision2D& collision) {
    // Returns after a hard contact so that one also touching the target does not ask for a second
    // blast.
    if (HitAbove(collision, kContactImpulse)) {
        ExplodeHere();
        return;
    }
    if (Transform* target = trTarget.Get(); target && collision.transform == target) ExplodeHere();
}

}  // namespace Tumbleworks
