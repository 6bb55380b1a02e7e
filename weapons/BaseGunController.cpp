/*
 * Holds what placed firearms share: fire timing, recoil strength, spawn points and the handling of
 * shots asked for in a pause. Awake caches the child points and the row's values, which the delay
 * gate and the mirroring later work from. Active and Deactive only set or clear a request while
 * the game is paused; the resume event replays a request that is still set and then clears it.
 */
#include "weapons/BaseGunController.h"

#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
constexpr float kLoopSlack = 0.001f;
}  // namespace

void BaseGunController::DescribeType(ComponentTypeBuilder<BaseGunController>& t) {
    t.Base<BaseObjectController>();
    t.Field("isSpawnShellBullet", &BaseGunController::isSpawnShellBullet);
}

void BaseGunController::Awake() {
    BaseObjectController::Awake();
    trPointSpawnBullet = TransformExtension::FindTransformRecursive(transform(), "pointSpawnBullet");
    trPointSpawnShells = TransformExtension::FindTransformRecursive(transform(), "pointSpawnShells");
    if (Transform* muzzle = TransformExtension::FindTransformRecursive(transform(), "MuzzleParticle"))
        particleMuzzle = muzzle->gameObject()->GetComponent<ParticleSystem>();
    // Read from the row of objectID, replacing what the fields held before. A second parameter of
    // 250 gives a forceBack of 500.
    delaySpawnBullet = WeaponUtil::ParaFloat(objectID, 1);
    forceBack = 2 * WeaponUtil::ParaFloat(objectID, 2);
    if (Transform* p = trPointSpawnBullet.Get()) defEulerZPointSpawnbullet = p->localRotationZ();
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents)
        resumeToken_ = game->gameEvents->onResumeGame.Add([this] { OnResumeGame(); });
    // So far in the past that the first shot passes the gate at once.
    lastTimeAttack = -2147483648.0f;
}

void BaseGunController::OnDestroy() {
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents)
        game->gameEvents->onResumeGame.Remove(resumeToken_);
    BaseObjectController::OnDestroy();
}

void BaseGunController::Active() {
    if (WeaponUtil::IsPaused()) dictStatusActions.Set(ActionObjectType::Active, true);
}

void BaseGunController::Deactive() {
    if (WeaponUtil::IsPaused()) dictStatusActions.Set(ActionObjectType::Active, false);
}

bool BaseGunController::IsDelayPassed() const { return delaySpawnBullet < Time::time() - lastTimeAttack + gateSlack_; }

void BaseGunController::LoopActive() {
    // Active is virtual, so an override that asks IsDelayPassed sees the slack, while calls from
    // elsewhere do not. With a delay of 0.5 and exactly 0.5 elapsed, the gate is closed without
    // the slack and open with it.
    gateSlack_ = kLoopSlack;
    Active();
    gateSlack_ = 0;
}

void BaseGunController::OnResumeGame() {
    if (dictStatusActions.Get(ActionObjectType::Active)) Active();
    // Cleared after the call, so one pause leads to at most one replay.
    dictStatusActions.Set(ActionObjectType::Active, false);
}

void BaseGunController::Flip() {
    BaseObjectController::Flip();
    MirrorSpawnPoints();
}

void BaseGunController::ForceSetScale(bool pivotXGreaterZero, bool pivotYGreaterZero) {
    BaseObjectController::ForceSetScale(pivotXGreaterZero, pivotYGreaterZero);
    MirrorSpawnPoints();
}

void BaseGunController::MirrorSpawnPoints() {
    bool facingRight = transform()->localScale().x > 0;
    if (ParticleSystem* muzzle = particleMuzzle.Get())
        muzzle->transform()->SetLocalScale({facingRight ? 1.0f : -1.0f, 1, 1});
    // Worked out from the angle cached in Awake, so repeated calls do not add up: 10 degrees
    // becomes 190 facing left and 10 again facing right.
    if (Transform* p = trPointSpawnBullet.Get())
        p->SetLocalRotationZ(facingRight ? defEulerZPointSpawnbullet : defEulerZPointSpawnbullet + 180);
}

Vector2 BaseGunController::OffsetPointHandHold2(Transform* root) {
    Transform* point = TransformExtension::FindTransformRecursive(root, "pointHandHold2");
    if (!point) return {};
    Vector3 p = point->localPosition();
    Vector3 s = root->localScale();
    // Only the signs of the root's scale count, not its size: a point at (0.3, -0.1) under a scale
    // of (-2, 1) gives (-0.3, -0.1).
    return {s.x > 0 ? p.x : -p.x, s.y > 0 ? p.y : -p.y};
}

}  // namespace Tumbleworks
