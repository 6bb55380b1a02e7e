/*
 * Flies a gunship by rewriting its body's velocity in a repeating balance step, while two guns
 * search and fire on their own. Active starts both routines and Deactive stops them. The flight
 * target in trTarget and the gun target found by Search are separate, with different radii, so the
 * craft may chase one thing and shoot another. Damage goes through SetHealth to Break, which stops
 * everything; after that isBreaked makes Active, Deactive and the shooting methods return at once.
 */
#include "world/LittleHelicopterController.h"

#include <algorithm>
#include <cmath>

#include "framework/LayermaskConfig.h"
#include "framework/TransformExtension.h"
#include "framework/UltilsFuntion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invariant.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweens.h"
#include "playfield/GameplayMgr.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
constexpr float kGroundRay = 3000;
constexpr float kLevelShare = 0.08f;
constexpr float kChaseBlend = 0.6f;
constexpr float kHoverBlend = 0.1f;
}  // namespace

void LittleHelicopterController::DescribeType(ComponentTypeBuilder<LittleHelicopterController>& t) {
    t.Base<BaseObjectController>();
    t.Field("minAngleMainGun", &LittleHelicopterController::minAngleMainGun);
    t.Field("maxAngleMainGun", &LittleHelicopterController::maxAngleMainGun);
    t.Field("minAngleMiniGun", &LittleHelicopterController::minAngleMiniGun);
    t.Field("maxAngleMiniGun", &LittleHelicopterController::maxAngleMiniGun);
    t.Field("forceImpulseMainGun", &LittleHelicopterController::forceImpulseMainGun);
    t.Field("forceImpulseMiniGun", &LittleHelicopterController::forceImpulseMiniGun);
}

void LittleHelicopterController::Awake() {
    BaseObjectController::Awake();
    mAnimator = gameObject()->GetComponent<Animator>();
    if (Animator* a = mAnimator.Get()) a->SetEnabled(false);
    // With the default offset (1.6, 2) this is about 2.56 * 1.2 = 3.07, and it replaces the
    // field's initial 10.
    radiusAutoAttack = offsetAttackTarget.Magnitude() * 1.2f;
    guns.Setup(transform(), PrefabName::Rocket, PrefabName::BulletAk47);
    // Angles and recoil are copied into the guns here, so changing these fields after Awake does
    // not reach them.
    guns.main.minAngle = minAngleMainGun;
    guns.main.maxAngle = maxAngleMainGun;
    guns.mini.minAngle = minAngleMiniGun;
    guns.mini.maxAngle = maxAngleMiniGun;
    guns.main.delay = 2;
    guns.mini.delay = 0.1f;
    guns.main.approach = guns.mini.approach = 0.1f;
    guns.main.tolerance = 2;
    guns.mini.tolerance = 5;
    guns.main.recoil = forceImpulseMainGun;
    guns.mini.recoil = forceImpulseMiniGun;
    guns.mini.damageShare = 0.1f;
    if (Transform* b = TransformExtension::FindTransformRecursive(transform(), "breakEffect")) {
        breakEffect = b->gameObject();
        b->gameObject()->SetActive(false);
    }
    currentHealth = ExplosionBlast::Para(objectID, 4);
}

void LittleHelicopterController::OnEnable() {
    BaseObjectController::OnEnable();
    if (corouAutoBalance) StopBalance();
}

void LittleHelicopterController::StopBalance() {
    Tweens::Kill(corouAutoBalance);
    corouAutoBalance = {};
}

void LittleHelicopterController::Active() {
    if (isBreaked) return;
    if (Animator* a = mAnimator.Get()) a->SetEnabled(true);
    dictStatusActions.Set(ActionObjectType::Active, true);
    Vector3 p = transform()->position();
    RaycastHit2D hit = Physics2D::Raycast({p.x, p.y}, {0, -1}, kGroundRay, LayermaskConfig::maskGround);
    // Ground at y = 0 gives a height between 3.8 and 4.3; with no ground below, the old height
    // stays.
    if (hit.collider) targetHeightFlying = hit.point.y + Random::Range(3.8f, 4.3f);
    // Active may be called while already on, as SetParasObject does, so the old routine is stopped
    // first; otherwise two would run side by side.
    StopBalance();
    BalanceStep(true);
    corouAutoBalance = Tweens::Delay(kBalanceStep, [this] { BalanceStep(false); }).SetLoops(-1).BindTo(this);
    StartAutoAttack();
}

void LittleHelicopterController::Deactive() {
    if (isBreaked) return;
    if (Animator* a = mAnimator.Get()) a->SetEnabled(false);
    dictStatusActions.Set(ActionObjectType::Active, false);
    StopBalance();
    StopAutoAttack();
}

Vector2 LittleHelicopterController::ChaseGoal(Vector2 body, Vector2 target) const {
    // The goal lies on the side the craft is already on, so it need not cross over the target.
    // From (0, 0) with the target at (5, 1) the goal is (3.4, 3), about 4.53 away, and the result
    // is about (1.13, 0.99), of length 1.5.
    Vector2 goal{target.x >= body.x ? target.x - offsetAttackTarget.x : target.x + offsetAttackTarget.x,
                 target.y + offsetAttackTarget.y};
    Vector2 d = goal - body;
    float dist = d.Magnitude();
    // At the goal there is no direction to fly in, and dividing by the distance would fail.
    if (dist <= 1e-5f) return {};
    // Closer than 1.5 the full offset is returned, so the craft slows down as it arrives.
    return d * (std::min(dist, kMaxChaseSpeed) / dist);
}

void LittleHelicopterController::BalanceStep(bool first) {
    Rigidbody2D* body = mRigidbody2D.Get();
    if (!body) return;
    if (first) {
        counter_ = 0;
        body->SetRotation(UltilsFuntion::NormalizeAngle(body->rotation(), 0));
    } else {
        counter_ += kBalanceStep;
        // The counter grows by 0.06 a step, so a search comes about every 1.5 s by default, and
        // the craft hovers or follows its old target until then.
        if (counter_ > deltaTimeFindTarget) {
            GameplayMgr* field = GameplayMgr::Current();
            trTarget = field ? field->FindNearestLiveObject(transform(), kChaseRadius,
                                                            static_cast<const GameObject*>(nullptr), true, false)
                             : nullptr;
            counter_ = 0;
        }
    }
    body->SetAngularVelocity(0);
    // Each step removes 8% of the remaining tilt: 50 becomes 46.
    body->SetRotation(body->rotation() + (0 - body->rotation()) * kLevelShare);
    Vector2 at = body->position();
    Vector2 goal;
    float blend;
    Transform* target = trTarget.Get();
    if (target && target->gameObject()->activeInHierarchy()) {
        Vector3 t = target->position();
        // The product is negative when the target is behind the craft's facing. Flip also mirrors
        // the guns, so they keep matching the body.
        if ((t.x - at.x) * transform()->localScale().x < 0) Flip();
        goal = ChaseGoal(at, {t.x, t.y});
        blend = kChaseBlend;
    } else {
        // Both goals point upward because gravity pulls the speed down between steps; the weaker
        // one applies at or above the hover height.
        targetForceY = targetHeightFlying > at.y ? 7.5f : Random::Range(6.15f, 6.4f);
        targetForceX = 0;
        // The goal shrinks with the body's gravity scale, but not below 0.3 of its value, nor does
        // it grow above 1.
        goal = Vector2{targetForceX, targetForceY} * std::clamp(body->gravityScale(), 0.3f, 1.0f);
        blend = kHoverBlend;
    }
    Vector2 v = body->velocity();
    // Only part of the gap is closed per step. Hovering from rest with a goal of 7.5 gives 0.75
    // after one step; a chase closes 60% and reacts faster.
    body->SetVelocity(v + (goal - v) * blend);
}

void LittleHelicopterController::Pin(bool isPin) {
    BaseObjectController::Pin(isPin);
    // Speed is used rather than the enabled flag, so unpinning does not start the rotor of a craft
    // that is switched off.
    if (Animator* a = mAnimator.Get()) a->speed = isPin ? 0.0f : 1.0f;
}

void LittleHelicopterController::Clear() {
    BaseObjectController::Clear();
    Deactive();
}

void LittleHelicopterController::Flip() {
    BaseObjectController::Flip();
    guns.Mirror(transform()->localScale().x);
}

void LittleHelicopterController::TakeDamage(float _damage, Vector2, SourceTakeDamage) {
    SetHealth(currentHealth - _damage);
}

void LittleHelicopterController::SetHealth(float value) {
    currentHealth = value;
    // BreakTank ignores a craft already broken, so further hits lower the health without breaking
    // it twice.
    if (value <= 0) BreakTank();
}

void LittleHelicopterController::BreakTank() {
    if (isBreaked) return;
    Break();
}

// This has no guard of its own: SetParasObject sets isBreaked before calling it, and the effect
// must still be shown then.
void LittleHelicopterController::Break() {
    StopAutoAttack();
    isBreaked = true;
    if (GameObject* e = breakEffect.Get()) e->SetActive(true);
    StopBalance();
    if (Animator* a = mAnimator.Get()) a->SetEnabled(false);
}

std::vector<ParaValue> LittleHelicopterController::GetParasObject() {
    // The order is broken, size, health, and SetParasObject reads the same three by position.
    return {isBreaked, transform()->localScale().y, currentHealth};
}

void LittleHelicopterController::SetParasObject(const std::vector<std::string>& paras, const ModelObjectData&) {
    std::optional<bool> broken = paras.size() == 3 ? Invariant::ParseBool(paras[0]) : std::nullopt;
    std::optional<float> size = paras.size() == 3 ? Invariant::ParseFloat(paras[1]) : std::nullopt;
    std::optional<float> health = paras.size() == 3 ? Invariant::ParseFloat(paras[2]) : std::nullopt;
    // All three values are checked before any is applied, so a bad entry cannot leave the craft
    // half restored. A size must be finite and above zero.
    if (!broken || !size || !health || !std::isfinite(*size) || !(*size > 0) || !std::isfinite(*health)) {
        Log::Warning("LittleHelicopterController: " + gameObject()->name + " keeps its state: saved values unreadable");
        return;
    }
    isBreaked = *broken;
    Resize(*size);
    currentHealth = *health;
    if (currentHealth <= 0) Break();
    // A craft already switched on is started again, which measures the hover height anew; a broken
    // one returns at once from Active.
    if (dictStatusActions.Get(ActionObjectType::Active)) Active();
}

void LittleHelicopterController::StartAutoAttack() {
    if (isBreaked) return;
    guns.Start(
        this, [this] { Search(); }, [this] { AimAndFire(); });
}

void LittleHelicopterController::StopAutoAttack() { guns.Stop(); }

void LittleHelicopterController::Search() {
    GameplayMgr* field = GameplayMgr::Current();
    Transform* target =
        field ? field->FindNearestLiveObject(transform(), radiusAutoAttack, static_cast<const GameObject*>(nullptr),
                                             TeamLivingType::None, true)
              : nullptr;
    // With nothing in range the guns are given a null target, which replaces the one from the last
    // search.
    guns.AimAt(target, transform()->localScale().x);
}

void LittleHelicopterController::AimAndFire() {
    guns.Step(transform()->localScale().x, Time::time(), [this](VehicleTwinGuns::Gun& g) {
        // The gun is recognised by its address, so the callback must receive a reference to the
        // member itself, not a copy.
        if (&g == &guns.main) MaingunAttack();
        else MinigunAttack();
    });
}

void LittleHelicopterController::MaingunAttack() {
    // Checked here too, because this method is public and can be called without the aiming
    // routine.
    if (isBreaked) return;
    guns.Shoot(guns.main, gameObject(), mRigidbody2D.Get(), damage, Time::time());
}

void LittleHelicopterController::MinigunAttack() {
    if (isBreaked) return;
    guns.Shoot(guns.mini, gameObject(), mRigidbody2D.Get(), damage, Time::time());
}

}  // namespace Tumbleworks
