/*
 * Runs a tree from spawn to break: burning and sawing each repeat a loop that lowers health
 * through SetHealth, while hits arrive in TakeDamage and knocks in OnImpact. All of these can end
 * in BreakObject, which stops both loops, spawns the break effect and despawns the tree. They
 * share broken_, so a tree breaks once per enable, and OnEnable clears it for the next use.
 */
#include "playfield/TreeController.h"

#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "playfield/MaterialUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void TreeController::DescribeType(ComponentTypeBuilder<TreeController>& t) { t.Base<BaseObjectController>(); }

void TreeController::Awake() {
    BaseObjectController::Awake();
    trContainLeaf = TransformExtension::FindTransformRecursive(transform(), "containLeaf");
    if (Transform* fire = TransformExtension::FindTransformWithPath(transform(), "fireParticle"))
        fireParticle = fire->gameObject();
}

// Limits are read from the item row again at each enable. Without the reset of broken_, a reused
// tree would ignore damage and knocks.
void TreeController::OnEnable() {
    BaseObjectController::OnEnable();
    broken_ = false;
    maxHealth = MaterialUtil::Para(objectID, 1);
    markForceBreak = MaterialUtil::Para(objectID, 3);
    currentHealth = maxHealth;
    isFiring = false;
    if (GameObject* fire = fireParticle.Get()) fire->SetActive(false);
}

void TreeController::OnDisable() {
    MaterialUtil::KillLoop(tweenBurn);
    MaterialUtil::KillLoop(tweenTakeDamage);
    BaseObjectController::OnDisable();
}

void TreeController::SetHealth(float value) {
    if (broken_) return;
    currentHealth = value;
    if (value <= 0) BreakObject();
}

void TreeController::OnCollisionEnter2D(Collision2D& collision) { OnImpact(MaterialUtil::ContactImpulse(collision)); }

void TreeController::OnImpact(float impulse) {
    if (!broken_ && impulse > kBreakImpulse) BreakObject();
}

void TreeController::TakeDamage(float _damage, Vector2, SourceTakeDamage sourceTakeDamage) {
    if (broken_) return;
    // Strictly above the mark breaks at once, whatever health is left: with a mark of 50, a hit of
    // 50 is subtracted, while 51 breaks the tree without shedding leaves.
    if (_damage > markForceBreak) {
        BreakObject();
        return;
    }
    currentHealth -= _damage;
    if (sourceTakeDamage == SourceTakeDamage::Explosion)
        BreakRandomLeaf(Random::Range(kExplosionLeavesMin, kExplosionLeavesMax));
    else if (sourceTakeDamage == SourceTakeDamage::Bullet)
        BreakRandomLeaf(Random::Range(kBulletLeavesMin, kBulletLeavesMax));
    // Tested after the leaves are shed, so a fatal bullet or blast still shows their effects
    // before the despawn.
    if (currentHealth <= 0) BreakObject();
}

void TreeController::BreakRandomLeaf(int n) {
    Transform* leaves = trContainLeaf.Get();
    if (!leaves) return;
    for (int i = 0; i < leaves->childCount() && n > 0; ++i) {
        GameObject* leaf = leaves->GetChild(i)->gameObject();
        // Leaves hidden by earlier hits don't count towards n; if fewer than n remain, the loop
        // ends early.
        if (!leaf->activeSelf()) continue;
        leaf->SetActive(false);
        MaterialUtil::SpawnEffect(PrefabName::LeafBreakEffect, leaf->transform()->position(), 0,
                                  transform()->localScale());
        --n;
    }
}

void TreeController::StartBurn() {
    BaseObjectController::StartBurn();
    if (broken_ || isFiring) return;
    // Going through SetHealth lets fire break the tree: from 20 health the ticks leave 12, 4 and
    // -4, so the third breaks it.
    MaterialUtil::StartLoop(tweenBurn, this, [this] { SetHealth(currentHealth - kBurnDamage); });
    isFiring = true;
    if (GameObject* fire = fireParticle.Get()) fire->SetActive(true);
}

void TreeController::StopBurn() {
    BaseObjectController::StopBurn();
    PutOutFire();
}

void TreeController::Freeze() {
    BaseObjectController::Freeze();
    PutOutFire();
}

// Leaves the saw loop running, so freezing or extinguishing a tree ends burn damage only.
void TreeController::PutOutFire() {
    if (!isFiring) return;
    MaterialUtil::KillLoop(tweenBurn);
    isFiring = false;
    if (GameObject* fire = fireParticle.Get()) fire->SetActive(false);
}

void TreeController::SawTrigger(Vector2 posTrigger, GameObject* source) {
    BaseObjectController::SawTrigger(posTrigger, source);
    if (broken_) return;
    MaterialUtil::StartLoop(tweenTakeDamage, this, [this] { SetHealth(currentHealth - kSawDamage); });
}

void TreeController::SawExit(GameObject* source) {
    BaseObjectController::SawExit(source);
    MaterialUtil::KillLoop(tweenTakeDamage);
}

void TreeController::BreakObject() {
    if (broken_) return;
    // Set before the steps below, so damage arriving during them returns at its guard.
    broken_ = true;
    MaterialUtil::KillLoop(tweenBurn);
    MaterialUtil::KillLoop(tweenTakeDamage);
    Transform* tr = transform();
    MaterialUtil::SpawnEffect(PrefabName::TreeBreakParticle, tr->position(), tr->rotationZ(), tr->localScale());
    SimplePool::Despawn(gameObject());
}

}  // namespace Tumbleworks
