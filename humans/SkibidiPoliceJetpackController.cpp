/*
 * Flies a carrier by setting its velocity in fixed steps and fires rockets from its guns.
 * AutoAttack starts or stops the ieAutoBalance routine, whose FlightStep looks for a target,
 * steers and keeps the body upright. FlightStep also calls AimGuns, which starts a burst routine
 * for each free gun that lines up with the target. The rider supplies the search radius and shows
 * the range circle, so several methods do less when there is none.
 */
#include "humans/SkibidiPoliceJetpackController.h"

#include <algorithm>
#include <cmath>

#include "framework/AudioMgr.h"
#include "framework/GameMgr.h"
#include "framework/GeneralVariables.h"
#include "framework/LayermaskConfig.h"
#include "framework/PrefabsMgr.h"
#include "framework/SimplePool.h"
#include "framework/TransformExtension.h"
#include "framework/UltilsFuntion.h"
#include "humans/HumanController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/routine/Routines.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IBullet.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void SkibidiPoliceJetpackController::DescribeType(ComponentTypeBuilder<SkibidiPoliceJetpackController>& t) {
    t.Base<BaseObjectController>();
    t.Field("deltaTimeFindTarget", &SkibidiPoliceJetpackController::deltaTimeFindTarget);
}

void SkibidiPoliceJetpackController::Awake() {
    BaseToiletCarrier::Awake();
    if (Transform* flame = TransformExtension::FindTransformRecursive(transform(), "engineEffect"))
        engineEffect = flame->gameObject();
    mConstanceForce2d = gameObject()->GetComponent<ConstantForce2D>();
    trContainGun = TransformExtension::FindTransformRecursive(transform(), "containGun");
    // Both lists are rebuilt together, because index i must mean the same gun in each: ieGunAttack
    // and SpawnBullet get only the index.
    isGunAttacking.clear();
    dictAngleGuns.clear();
    if (Transform* guns = trContainGun.Get())
        for (int i = 0; i < guns->childCount(); ++i) {
            isGunAttacking.push_back(false);
            dictAngleGuns.emplace_back(guns->GetChild(i), 0.0f);
        }
    dictStatusActions.Set(ActionObjectType::AutoAttack, false);
}

void SkibidiPoliceJetpackController::OnEnable() {
    if (GameObject* flame = engineEffect.Get()) flame->SetActive(false);
}

// Stopping the routines ends the bursts too: their marks are cleared, or those guns would
// never fire again.
void SkibidiPoliceJetpackController::OnDisable() {
    BaseToiletCarrier::OnDisable();
    Routines::StopAll(this);
    corouAutoBalance = {};
    std::fill(isGunAttacking.begin(), isGunAttacking.end(), false);
}

void SkibidiPoliceJetpackController::Flip() {
    BaseObjectController::Flip();
    if (GameObject* flame = engineEffect.Get())
        flame->transform()->SetLocalScale({flame->transform()->lossyScale().x < 0 ? -1.0f : 1.0f, 1, 1});
}

void SkibidiPoliceJetpackController::ShowRiderRange(bool isShow) {
    HumanController* rider = Rider();
    GameObject* circle = rider ? rider->goRangeAttack.Get() : nullptr;
    if (!circle) return;
    // The size is refreshed before the circle is shown, since the radius may have changed while it
    // was hidden.
    float r = rider->currentRadiusAttack;
    circle->transform()->SetLocalScale({r, r, r});
    circle->SetActive(isShow);
}

void SkibidiPoliceJetpackController::AutoAttack(bool isActive) {
    if (IsDied()) return;
    BaseObjectController::AutoAttack(isActive);
    dictStatusActions.Set(ActionObjectType::AutoAttack, isActive);
    // The old routine goes first even when switching on; two running loops would each steer the
    // body and advance the shared search timer.
    Routines::Stop(corouAutoBalance);
    corouAutoBalance = {};
    if (GameObject* flame = engineEffect.Get()) flame->SetActive(isActive);
    if (ConstantForce2D* f = mConstanceForce2d.Get()) f->force = {0, 0};
    if (isActive) {
        // Used when the ray finds no ground within kGroundRay. Otherwise the height is the ground
        // point plus offsetHeightFlying, measured once per start and not updated as the carrier
        // moves over other terrain.
        targetHeightFlying = kHeightWithoutGround;
        Vector3 p = transform()->position();
        if (RaycastHit2D hit = Physics2D::Raycast({p.x, p.y}, {0, -1}, kGroundRay, LayermaskConfig::maskGround))
            targetHeightFlying = hit.point.y + offsetHeightFlying;
        corouAutoBalance = Routines::Start(this, ieAutoBalance());
    }
    ShowRiderRange(isActive);
}

void SkibidiPoliceJetpackController::ChangeRangeAttack(float radius) {
    BaseObjectController::ChangeRangeAttack(radius);
    HumanController* rider = Rider();
    if (!rider) return;
    // The radius is stored on the rider because the target search and the circle both read it
    // there.
    rider->currentRadiusAttack = radius;
    if (GameObject* circle = rider->goRangeAttack.Get()) {
        circle->transform()->SetLocalScale({radius, radius, radius});
        // Restarts the animation from its beginning, even if it is already playing.
        if (auto* show = circle->GetComponent<Animator>()) show->Play("Show", 0, 0);
    }
}

void SkibidiPoliceJetpackController::CheckAutoAttack() {
    BaseObjectController::CheckAutoAttack();
    HumanController* rider = Rider();
    if (GameObject* circle = rider ? rider->goRangeAttack.Get() : nullptr)
        circle->SetActive(dictStatusActions.Get(ActionObjectType::AutoAttack));
}

// Bursts already running finish by themselves.
void SkibidiPoliceJetpackController::Dead() {
    Kill(tweenDelayDead);
    // Switches the flight off directly, as AutoAttack returns early once IsDied() holds.
    Routines::Stop(corouAutoBalance);
    corouAutoBalance = {};
    if (GameObject* flame = engineEffect.Get()) flame->SetActive(false);
    if (ConstantForce2D* f = mConstanceForce2d.Get()) f->force = {0, 0};
}

Routine SkibidiPoliceJetpackController::ieAutoBalance() {
    cntTime_ = 0;
    // The first step runs at once, before any wait. The loop has no end of its own; it is stopped
    // by AutoAttack, Dead or OnDisable.
    FlightStep(true);
    for (;;) {
        co_await WaitForSeconds(kFlightStep);
        FlightStep(false);
    }
}

// Picks a point beside the target on the carrier's own side, so that it keeps its distance and
// does not cross over. With an x offset of 3 and a target at 10, a carrier at 2 heads for 7 and
// one at 15 heads for 13.
Vector2 SkibidiPoliceJetpackController::ApproachPoint(Vector2 target) const {
    float x = transform()->position().x;
    return {target.x >= x ? target.x - offsetAttackTarget.x : target.x + offsetAttackTarget.x,
            target.y + offsetAttackTarget.y};
}

Vector2 SkibidiPoliceJetpackController::CruiseVelocity() {
    Rigidbody2D* body = mRigidbody2D.Get();
    float y = transform()->position().y;
    // Below the wanted height the value is fixed; at or above it, a new one is drawn on each step.
    // Despite the names, the result is used as a velocity.
    targetForceY = targetHeightFlying > y ? kCruiseBelow : Random::Range(kCruiseAboveMin, kCruiseAboveMax);
    targetForceX = 0;
    // The gravity scale is limited to a range before it multiplies the speed, so extreme settings
    // do not stop the carrier or make it race.
    float g = body ? std::clamp(body->gravityScale(), kMinGravity, kMaxGravity) : kMaxGravity;
    return Vector2{targetForceX, targetForceY} * g;
}

void SkibidiPoliceJetpackController::FlightStep(bool first) {
    Rigidbody2D* body = mRigidbody2D.Get();
    if (!body) return;
    if (first) {
        // Extra full turns stored in the angle would otherwise be unwound by the pull towards 0
        // below.
        body->SetRotation(UltilsFuntion::NormalizeAngle(body->rotation(), -180));
    } else {
        // Counts flight steps, not frames, and searches only once the sum passes
        // deltaTimeFindTarget. Between searches the old target is kept; a search that finds
        // nothing clears it and the carrier cruises. Without a rider the radius is 0.
        cntTime_ += kFlightStep;
        if (cntTime_ > deltaTimeFindTarget) {
            HumanController* rider = Rider();
            GameplayMgr* field = GameplayMgr::Current();
            trTarget = field ? field->FindNearestLiveObject(transform(), rider ? rider->currentRadiusAttack : 0,
                                                            gameObject()->layer(), true, false)
                             : nullptr;
            cntTime_ = 0;
        }
        if (Transform* target = trTarget.Get()) AimGuns(target);
    }
    body->SetAngularVelocity(0);
    // Removes the share kUpright of the remaining tilt on each step, so the body eases back to
    // upright without a jerk.
    body->SetRotation(body->rotation() + (0 - body->rotation()) * kUpright);

    Vector2 v;
    float blend;
    if (Transform* target = trTarget.Get()) {
        Vector2 at = target->position(), me = body->position();
        // A negative product means the target is behind: 3 units to the left with a positive x
        // scale gives a negative number, so the carrier turns round.
        if ((at.x - me.x) * transform()->localScale().x < 0) Flip();
        Vector2 d = ApproachPoint(at) - me;
        float distance = d.Magnitude();
        // The speed equals the distance up to kChaseSpeed, so the carrier slows as it arrives: 5
        // units away it flies at 5, or at the cap if that is lower. The tiny-distance case avoids
        // dividing by zero.
        v = distance <= 1e-5f ? Vector2{0, 0} : d * (std::min(distance, kChaseSpeed) / distance);
        blend = kChaseBlend;
    } else {
        v = CruiseVelocity();
        blend = kCruiseBlend;
    }
    Vector2 now = body->velocity();
    // Moves only part of the way to the wanted velocity, which smooths changes between chasing and
    // cruising.
    body->SetVelocity(now + (v - now) * blend);
}

void SkibidiPoliceJetpackController::AimGuns(Transform* target) {
    // The angle is measured from the second gun and shared by all of them, so fewer than two guns
    // means no aiming.
    if (dictAngleGuns.size() < 2) return;
    Transform* reference = dictAngleGuns[1].first.Get();
    if (!reference) return;
    Vector2 facing{transform()->localScale().x > 0 ? 1.0f : -1.0f, 0};
    auto* live = target->gameObject()->GetComponent<ILiveObject>();
    // A live target is asked for a body point on each step, so the aim may wander over it.
    Vector3 aim = live ? live->GetRandomPosBody() : target->position();
    Vector2 d = Vector2{aim.x, aim.y} - Vector2(reference->position());
    float a = 0;
    // Signed angle from the facing direction to the target, from the cross and dot products.
    // Facing right with the target at (1, 1) gives 45, and so does facing left with it at (-1,
    // -1). A target right at the gun leaves 0.
    if (facing.Magnitude() * d.Magnitude() >= 1e-15f)
        a = std::atan2(facing.x * d.y - facing.y * d.x, facing.x * d.x + facing.y * d.y) * 180 / 3.14159265f;
    for (size_t i = 0; i < dictAngleGuns.size(); ++i) {
        auto& [gun, angle] = dictAngleGuns[i];
        // Later guns turn faster: the first closes 10% of the gap per step, the second 20%, the
        // tenth and beyond all of it. From 0 towards 30 the first two reach 3 and 6.
        angle += std::clamp((i + 1) * 0.1f, 0.0f, 1.0f) * (a - angle);
        if (Transform* g = gun.Get()) g->SetRotationZ(angle);
        // The mark keeps a gun from starting a second burst while one runs. The shot count is 2 to
        // 4, and the delay is drawn once for the whole burst.
        if (std::fabs(angle - a) < kAimTolerance && !isGunAttacking[i])
            Routines::Start(this, ieGunAttack(i, Random::Range(2, 5), Random::Range(0.1f, 0.2f)));
    }
}

Routine SkibidiPoliceJetpackController::ieGunAttack(size_t gun, int shots, float delay) {
    isGunAttacking[gun] = true;
    for (int k = 0; k < shots; ++k) {
        co_await WaitForSeconds(delay);
        // A failed roll still uses up its shot and its wait, so a burst may fire fewer rockets
        // than shots, or none.
        if (Random::Range(0, 100) < kShotChance) SpawnBullet(gun);
    }
    isGunAttacking[gun] = false;
}

void SkibidiPoliceJetpackController::SpawnBullet(size_t gun) {
    GameMgr* game = GameMgr::instance;
    // During a pause the shot is skipped, not postponed; the burst goes on counting.
    if (!game || (game->generalVariables && game->generalVariables->isPauseGame)) return;
    Transform* g = gun < dictAngleGuns.size() ? dictAngleGuns[gun].first.Get() : nullptr;
    Transform* point = g ? TransformExtension::FindTransformRecursive(g, "pointSpawnBullet") : nullptr;
    auto prefab = game->prefabMgr ? game->prefabMgr->GetPrefab(PrefabName::Rocket) : nullptr;
    if (!point || !prefab) return;
    // A mirrored point fires the opposite way: a rotation of 20 becomes 200.
    float angle = point->rotationZ() + (point->lossyScale().x <= 0 ? 180.0f : 0.0f);
    GameObject* rocket = SimplePool::Spawn(prefab, point->position(), angle);
    if (!rocket) return;
    // Names the carrier and its rider, so that the rocket is told about both before it flies.
    std::vector<Ref<GameObject>> spared{Ref<GameObject>(gameObject())};
    if (HumanController* rider = Rider()) spared.emplace_back(rider->gameObject());
    if (auto* b = rocket->GetComponent<IBullet>())
        b->StartMove(kRocketDamage, std::fabs(transform()->lossyScale().x), gameObject()->layer(), spared);
    if (game->audioMgr) game->audioMgr->PlaySound(SoundID::LaserShot, true);
    rocket->SetLayer(gameObject()->layer());
    ++rocketsFired_;
}

}  // namespace Tumbleworks
