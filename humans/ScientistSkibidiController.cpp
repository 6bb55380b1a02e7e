/*
 * Drives a walking body whose force follows its leg contacts, and runs three weapons beside it: a
 * claw that wounds on contact, a hand saw and a routine that fires waves. Awake wires up the parts
 * and reads both forces, and collision callbacks then feed the leg count, the claw and the saw.
 * AutoAttack starts the claw animation, the walk, the waves and the saw together, with Active
 * supplying the walk. Commands are refused once IsDied holds, while Dead shuts everything down
 * directly.
 */
#include "humans/ScientistSkibidiController.h"

#include "framework/GameDataMgr.h"
#include "framework/GameMgr.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/render/Animator.h"
#include "platform/routine/Routines.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"
#include "playfield/ISawSeparate.h"
#include "playfield/ISonicBullet.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void ScientistSkibidiController::DescribeType(ComponentTypeBuilder<ScientistSkibidiController>& t) {
    t.Base<BaseObjectController>();
}

void ScientistSkibidiController::Awake() {
    BaseToiletCarrier::Awake();
    mConstanceForce2d = gameObject()->GetComponent<ConstantForce2D>();
    animatorMain = gameObject()->GetComponent<Animator>();
    soundGunShot = gameObject()->GetComponent<AudioSource>();
    Transform* claw = TransformExtension::FindTransformRecursive(transform(), "containClaw");
    if (claw) animatorClaw = claw->gameObject()->GetComponent<Animator>();
    GameMgr* game = GameMgr::instance;
    const GameDataMgr::DataItem* row = game && game->gameDataMgr ? game->gameDataMgr->FindDataItem(objectID) : nullptr;
    std::optional<float> move = row ? Invariant::ParseFloat(row->para1) : std::nullopt;
    std::optional<float> push = row ? Invariant::ParseFloat(row->para2) : std::nullopt;
    // Either number missing logs the error, but the other is still used: a row with only para1
    // walks normally and its waves push with 0.
    if (!move || !push)
        Log::Error("ScientistSkibidiController: the row of " + EnumName(objectID) + " lacks its forces");
    forceMove = move.value_or(0);
    forceImpact = push.value_or(0);
    // Emptied first so that a repeated Awake would not list the leg tips twice.
    colliderLegs.clear();
    if (Transform* legs = TransformExtension::FindTransformRecursive(transform(), "containLegs"))
        for (int i = 0; i < legs->childCount(); ++i)
            if (Transform* tip = TransformExtension::FindTransformRecursive(legs->GetChild(i), "bone2"))
                colliderLegs.emplace_back(tip->gameObject()->GetComponent<Collider2D>());
    if (game && game->prefabMgr) bulletPrefab = game->prefabMgr->GetPrefab(PrefabName::BulletSonicGun);
    trPointSpawnBullet = TransformExtension::FindTransformRecursive(transform(), "pointSpawnSound");
    // The arm, its tip and the saw are searched for below "containClaw", so objects of the same
    // name elsewhere on the body are not picked up.
    Transform* arm = claw ? TransformExtension::FindTransformRecursive(claw, "claw") : nullptr;
    if (Transform* leaf = arm ? TransformExtension::FindTransformRecursive(arm, "leaf") : nullptr)
        colliderClawSharp = leaf->gameObject()->GetComponent<Collider2D>();
    if (Transform* saw = claw ? TransformExtension::FindTransformRecursive(claw, "saw") : nullptr)
        sawHand = saw->gameObject()->GetComponent<ISawSeparate>();
    if (sawHand) sawHand->SetSawPara(kSawDamage, kSawTick);
    if (!Rider() || !animatorClaw || !colliderClawSharp || !sawHand || colliderLegs.empty() || !trPointSpawnBullet)
        Log::Error("ScientistSkibidiController: " + gameObject()->name + " lacks a part it needs");
    dictStatusActions.Set(ActionObjectType::AutoAttack, false);
}

void ScientistSkibidiController::OnEnable() {
    PlayState(animatorClaw.Get(), "Idle");
    PlayState(animatorMain.Get(), "Idle");
}

void ScientistSkibidiController::OnDisable() {
    BaseToiletCarrier::OnDisable();
    StopSoundAttack();
}

// With fromStart the state begins again at time zero on layer 0; without it the animator gets only
// the state's name. Dead is the one caller that asks for the restart.
void ScientistSkibidiController::PlayState(Animator* animator, const char* state, bool fromStart) {
    if (!animator) return;
    if (fromStart) animator->Play(state, 0, 0);
    else animator->Play(state);
}

void ScientistSkibidiController::SetDrive(float x) {
    if (ConstantForce2D* f = mConstanceForce2d.Get()) f->force = {x, 0};
}

void ScientistSkibidiController::CountLegBone2Trigger(int value) {
    // Stored before the early return, so contacts made while idle or after death still keep the
    // count right; only the force is held back.
    _cntLeafLegTrigger = value;
    if (!dictStatusActions.Get(ActionObjectType::Active) || IsDied()) return;
    // With both tips down the count is 2; lifting one leaves 1 and the force stays on, and lifting
    // the other gives 0 and cuts it. The facing is read again at each change.
    SetDrive(value <= 0 ? 0 : transform()->localScale().x > 0 ? forceMove : -forceMove);
}

bool ScientistSkibidiController::IsLeg(const Collider2D* c) const {
    for (const auto& leg : colliderLegs)
        if (leg.Get() == c) return true;
    return false;
}

void ScientistSkibidiController::OnCollisionEnter2D(Collision2D& collision) {
    if (IsLeg(collision.otherCollider)) CountLegBone2Trigger(_cntLeafLegTrigger + 1);
    // Here otherCollider is this body's own collider in the contact and gameObject is the thing it
    // met. The tip wounds on contact alone, whether or not the auto attack is on.
    if (collision.otherCollider && collision.otherCollider == colliderClawSharp.Get() && collision.gameObject) {
        // A collision without contact points falls back to the body's own position for the wound.
        Vector2 at = collision.contactCount() > 0 ? collision.GetContact(0).point : Vector2(transform()->position());
        if (auto* hurt = collision.gameObject->GetComponent<IDamage>())
            hurt->TakeDamage(damage, at, SourceTakeDamage::Bullet);
        if (auto* flesh = collision.gameObject->GetComponent<IEffectHuman>())
            flesh->BleedingEffect(at, kBleedRadius, kBleedHardness);
    }
    // The saw is told of every contact, not just those of the legs or claw, and is left to deal
    // with them itself.
    if (sawHand) sawHand->InheritOnCollisionEnter2D(collision);
}

void ScientistSkibidiController::OnCollisionExit2D(Collision2D& collision) {
    if (sawHand) sawHand->InheritOnCollisionExit2D(collision);
    if (IsLeg(collision.otherCollider)) CountLegBone2Trigger(_cntLeafLegTrigger - 1);
}

void ScientistSkibidiController::Active() {
    if (IsDied()) return;
    BaseObjectController::Active();
    dictStatusActions.Set(ActionObjectType::Active, true);
    PlayState(animatorMain.Get(), "Walk");
    SetDrive(transform()->localScale().x > 0 ? forceMove : -forceMove);
}

void ScientistSkibidiController::Deactive() {
    if (IsDied()) return;
    BaseObjectController::Deactive();
    dictStatusActions.Set(ActionObjectType::Active, false);
    PlayState(animatorMain.Get(), "Idle");
    SetDrive(0);
}

void ScientistSkibidiController::AutoAttack(bool isActive) {
    if (IsDied()) return;
    BaseObjectController::AutoAttack(isActive);
    dictStatusActions.Set(ActionObjectType::AutoAttack, isActive);
    // Cleared before the branch, so that switching off ends the push, while switching on gets it
    // back from Active below.
    SetDrive(0);
    if (isActive) {
        PlayState(animatorClaw.Get(), "Attack");
        Active();
        StartSoundAttack();
        if (sawHand) sawHand->TurnOn();
    } else {
        PlayState(animatorClaw.Get(), "Idle");
        StopSoundAttack();
        if (sawHand) sawHand->TurnOff();
    }
}

// Switches each part off itself, since Deactive and AutoAttack do nothing once IsDied holds. The
// main animator is forced to start its state from the beginning.
void ScientistSkibidiController::Dead() {
    PlayState(animatorClaw.Get(), "Dead");
    StopSoundAttack();
    if (sawHand) sawHand->TurnOff();
    PlayState(animatorMain.Get(), "Dead", true);
    SetDrive(0);
}

void ScientistSkibidiController::StartSoundAttack() {
    // Ends a burst loop that is already running, so that two loops never fire side by side and a
    // restart begins with a fresh burst.
    StopSoundAttack();
    corouSpawnBullet = Routines::Start(this, ieSpawnBullet(kWavesPerBurst, kWaveGap, kBurstGap));
}

void ScientistSkibidiController::StopSoundAttack() {
    Routines::Stop(corouSpawnBullet);
    // Clearing the handle leaves nothing stale to stop, so this can be called repeatedly, as Dead
    // followed by OnDisable may do.
    corouSpawnBullet = {};
}

void ScientistSkibidiController::SpawnWave(bool isOffCollider) {
    Transform* point = trPointSpawnBullet.Get();
    // Without the prefab or the spawn point nothing is fired or counted, though the loop goes on
    // and its shot sound still plays.
    if (!bulletPrefab || !point) return;
    GameObject* wave = SimplePool::Spawn(bulletPrefab, point->position(), 0);
    if (!wave) return;
    // The wave receives this body's transform and layer along with its damage and push.
    if (auto* sonic = wave->GetComponent<ISonicBullet>())
        sonic->StartMove(transform(), gameObject()->layer(), damage, forceImpact, isOffCollider);
    ++wavesFired_;
}

// One hitting wave and two harmless ones a burst: at 0, 0.1 and 0.2 s, the next burst at 1.1 s.
Routine ScientistSkibidiController::ieSpawnBullet(int maxBullet, float delay2Bullet, float fireRate) {
    // Has no exit of its own; the loop lasts until StopSoundAttack stops the routine.
    for (;;) {
        for (int i = 0; i < maxBullet; ++i) {
            // The flag is false for the first wave and true for the rest, which fly with their
            // collider off.
            SpawnWave(i > 0);
            if (i == 0)
                if (AudioSource* sound = soundGunShot.Get()) sound->Play();
            // This wait also follows the last wave, so a burst takes 3 x 0.1 s and the 0.8 s pause
            // comes on top, 1.1 s in all.
            co_await WaitForSeconds(delay2Bullet);
        }
        co_await WaitForSeconds(fireRate);
    }
}

}  // namespace Tumbleworks
