/*
 * Runs a walking bomb that has health. Active plays the walk, sets a constant sideways force and
 * starts a search loop that turns the robot towards a live target; touching that target or running
 * out of health leads to ExplodeHere. The sign of the local x scale is the facing, so the push is
 * set again when the robot turns. Deactive undoes the walk, and Clear goes through it as well.
 */
#include "world/RobotBombController.h"

#include <cmath>

#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweens.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IBodyPartController.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void RobotBombController::DescribeType(ComponentTypeBuilder<RobotBombController>& t) { t.Base<BaseExplosiveObject>(); }

void RobotBombController::Awake() {
    BaseExplosiveObject::Awake();
    explosionPrefab = ExplosionBlast::LoadEffect(PrefabName::RobotBombExplosion);
    constanceForceMove = gameObject()->GetComponent<ConstantForce2D>();
    mAnimator = gameObject()->GetComponent<Animator>();
    if (Transform* led = TransformExtension::FindTransformRecursive(transform(), "led"))
        ledAnimator = led->gameObject()->GetComponent<Animator>();
    forceMove = ExplosionBlast::Para(objectID, 4);
    // Straight into the field: a row without health must not blast the robot as it is made.
    currentHealth = ExplosionBlast::Para(objectID, 5);
    if (Animator* a = mAnimator.Get()) a->Play("Idle");
    // Any force set in the template is cleared, so the robot stands still until it is switched on.
    Push(0);
}

void RobotBombController::OnDisable() {
    BaseExplosiveObject::OnDisable();
    Tweens::Kill(corouAttack);
    corouAttack = {};
}

void RobotBombController::SetHealth(float value) {
    currentHealth = value;
    // Exactly 0 is already fatal: 10 health less 10 damage sets off the blast.
    if (currentHealth <= 0) ExplodeHere();
}

void RobotBombController::Push(float direction) {
    if (ConstantForce2D* f = constanceForceMove.Get()) f->force = {direction * forceMove, 0};
}

void RobotBombController::PlayBoth(const char* body, const char* led) {
    if (Animator* a = ledAnimator.Get()) a->Play(led);
    if (Animator* a = mAnimator.Get()) a->Play(body);
}

void RobotBombController::Active() {
    BaseExplosiveObject::Active();
    dictStatusActions.Set(ActionObjectType::Active, true);
    PlayBoth("Walk", "Active");
    // The robot first walks the way it faces; the search just below may turn it at once.
    Push(transform()->localScale().x > 0 ? 1.0f : -1.0f);
    Tweens::Kill(corouAttack);
    // The loop waits a full interval before its first call, so this look keeps the robot from
    // starting out blind.
    SearchTarget();
    corouAttack = Tweens::Delay(kSearchEvery, [this] { SearchTarget(); }).SetLoops(-1).BindTo(this);
}

void RobotBombController::SearchTarget() {
    GameplayMgr* field = GameplayMgr::Current();
    Transform* target =
        field ? field->FindNearestLiveObject(transform(), kSearchRadius, nullptr, true, false) : nullptr;
    // Stored even when null. A lost target can then no longer set off the blast by touch, and the
    // robot walks on with its last push.
    trTarget = target;
    if (!target) return;
    // A target at exactly the same x counts as being on the left.
    float side = target->position().x > transform()->position().x ? 1.0f : -1.0f;
    Push(side);
    Vector3 s = transform()->localScale();
    // The absolute value drops the old facing and keeps the size: a scale of -2 with the target on
    // the right becomes 2.
    transform()->SetLocalScale({side * std::fabs(s.x), s.y, s.z});
}

void RobotBombController::Deactive() {
    BaseExplosiveObject::Deactive();
    dictStatusActions.Set(ActionObjectType::Active, false);
    PlayBoth("Idle", "Default");
    if (Animator* led = ledAnimator.Get(); led && led->transform()->childCount() > 0)
        led->transform()->GetChild(0)->gameObject()->SetActive(false);
    Tweens::Kill(corouAttack);
    corouAttack = {};
    // Without this the constant force would go on sliding the robot while it plays its idle
    // animation.
    Push(0);
}

void RobotBombController::Clear() {
    BaseExplosiveObject::Clear();
    Deactive();
}

void RobotBombController::Pin(bool isPin) {
    BaseExplosiveObject::Pin(isPin);
    // Pinning freezes the animations without changing the status or the search loop, so unpinning
    // carries on from there.
    if (Animator* a = mAnimator.Get()) a->SetEnabled(!isPin);
    if (Animator* a = ledAnimator.Get()) a->SetEnabled(!isPin);
}

void RobotBombController::Flip() {
    BaseExplosiveObject::Flip();
    // The scale is read after the base call, so the push follows the facing that call leaves; a
    // standing robot gets no push.
    if (Walking()) Push(transform()->localScale().x > 0 ? 1.0f : -1.0f);
}

void RobotBombController::OnResumeGame() {
    // Active is run again in full, which restarts the animations, the push and the search loop; an
    // idle robot stays idle.
    if (Walking()) Active();
}

// Every hurt counts against its health. A hole's swallowing damage runs it out at once: the
// robot then blasts in full (its effect and removal are the blast's own), and only a robot that
// somehow outlives it is removed quietly by the base rule.
void RobotBombController::TakeDamage(float _damage, Vector2 _posTrigger, SourceTakeDamage sourceTakeDamage) {
    if (spent()) return;
    SetHealth(currentHealth - _damage);
    // SetHealth may already have set off the blast, so the state is tested a second time before
    // the base rule applies.
    if (!spent()) BaseExplosiveObject::TakeDamage(_damage, _posTrigger, sourceTakeDamage);
}

void RobotBombController::Explosion(Vector2 posExplosion) {
    // Health, touch and other causes can meet in one frame; the first one blasts and the rest stop
    // here.
    if (spent()) return;
    BaseExplosiveObject::Explosion(posExplosion);
    PlaySound(SoundID::TimeBombExplosion);
}

void RobotBombController::OnCollisionEnter2D(Collision2D& collision) {
    Transform* target = trTarget.Get();
    if (!Walking() || !target || !collision.transform) return;
    bool onTarget = collision.transform == target;
    // The target may be a human's root while the contact is with one of its parts, so a body part
    // whose direct parent is the target counts as a hit.
    if (!onTarget && collision.gameObject && collision.gameObject->GetComponent<IBodyPartController>())
        onTarget = collision.transform->parent() == target;
    if (onTarget) ExplodeHere();
}

}  // namespace Tumbleworks
