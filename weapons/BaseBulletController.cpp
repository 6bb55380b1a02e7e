/*
 * Flies a pooled bullet along its right axis with a tween and finds hits by raycast instead of by
 * collision events. StartMove stores the shot's values and starts the tween, whose start and
 * update callbacks run CheckHit. Each check casts a ray, ignores liquids and excluded objects, and
 * otherwise applies the enabled effects and returns the bullet to the pool. Because objects are
 * reused, the water flag, the tween and the last checked position must be renewed between flights.
 */
#include "weapons/BaseBulletController.h"

#include <algorithm>
#include <cmath>

#include "framework/GameEvents.h"
#include "framework/GameMgr.h"
#include "framework/LayermaskConfig.h"
#include "framework/SimplePool.h"
#include "framework/UltilsFuntion.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"
#include "weapons/BulletHitMaterial.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
// Greatest distance of a flight in world units; a bullet that hits nothing returns to the pool
// there.
constexpr float kFlightLength = 1000;
constexpr float kPushPerSpeed = 80;
}  // namespace

void BaseBulletController::DescribeType(ComponentTypeBuilder<BaseBulletController>& t) {
    t.Base<BaseObjectController>();
    t.Field("speedMove", &BaseBulletController::speedMove);
    t.Field("distanceRaycast", &BaseBulletController::distanceRaycast);
    t.Field("iGorneBleedingEffect", &BaseBulletController::iGorneBleedingEffect);
    t.Field("iGorneTakeDamage", &BaseBulletController::iGorneTakeDamage);
    t.Field("iGorneSpawnEffect", &BaseBulletController::iGorneSpawnEffect);
    t.Field("iGorneTakeForce", &BaseBulletController::iGorneTakeForce);
    t.Property<std::string>(
        "defExplosionPrefab",
        [](const BaseBulletController& c) { return c.defExplosionPrefab ? EnumName(*c.defExplosionPrefab) : ""; },
        [](BaseBulletController& c, const std::string& name) {
            // Cleared before parsing, so an empty name means no explosion and an unknown name
            // throws with none set.
            c.defExplosionPrefab.reset();
            if (name.empty()) return;
            auto v = ParseEnumIgnoreCase<PrefabName>(name);
            if (!v) throw std::invalid_argument("defExplosionPrefab: not a template name: " + name);
            c.defExplosionPrefab = *v;
        });
    t.Field("scaleForceImpact", &BaseBulletController::scaleForceImpact);
}

void BaseBulletController::Awake() {
    BaseObjectController::Awake();
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents)
        resetToken_ = game->gameEvents->onResetGame.Add([this] { Engine::Get().Destroy(gameObject()); });
}

void BaseBulletController::OnEnable() { isTriggerWater = false; }

// Ends the flight however the object was disabled, so no tween goes on moving an inactive bullet.
void BaseBulletController::OnDisable() {
    isTriggerWater = false;
    Tweens::Kill(transform());
    Tweens::Kill(tweenMove_);
    tweenMove_ = {};
}

void BaseBulletController::OnDestroy() {
    // The handler holds a raw this, so it must be withdrawn before the bullet is gone.
    if (GameMgr* game = GameMgr::instance; game && game->gameEvents) game->gameEvents->onResetGame.Remove(resetToken_);
    BaseObjectController::OnDestroy();
}

void BaseBulletController::StartMove(float damageBullet, float scale, int excludeLayer,
                                     std::vector<Ref<GameObject>> excludeGameobjects) {
    damageBullet_ = damageBullet;
    scale_ = scale;
    excludeLayer_ = excludeLayer;
    excludeGameobjects_ = std::move(excludeGameobjects);
    transform()->SetLocalScale({scale, scale, scale});
    // The tween needs a positive speed, so only the size of scale counts: speedMove 30 and scale
    // -0.5 fly at 15 units/s.
    StartFlight(speedMove * std::fabs(scale));
}

void BaseBulletController::StartFlight(float speed) {
    Tweens::Kill(transform());
    Tweens::Kill(tweenMove_);
    Vector3 from = transform()->position();
    // Starts the sweep at the muzzle; a reused bullet would otherwise cast its first ray from
    // where its last flight ended.
    lastCheck_ = {from.x, from.y};
    Vector2 dir = transform()->right();
    Vector3 to{from.x + dir.x * kFlightLength, from.y + dir.y * kFlightLength, from.z};
    // Speed-based, so the time follows from the distance: 1000 units at 50 units/s take 20
    // seconds. The 0.001 floor keeps a zero speed from giving an endless or undefined duration.
    tweenMove_ = Tweens::Move(transform(), to, std::max(speed, 0.001f))
                     .SetSpeedBased()
                     .SetEase(Ease::Linear)
                     .OnStart([this] { CheckHit(); })
                     .OnUpdate([this] { CheckHit(); })
                     .OnComplete([this] { ReturnToPool(); })
                     .BindTo(this);
}

// Casts so that successive rays leave no gap along the path. With distanceRaycast 0.5, a step of
// 0.3 casts 0.5 ahead from the current position, since the previous ray already covered the step.
// A step of 2 casts 2.5 from the previous position, which covers the step and the same reach
// ahead.
RaycastHit2D BaseBulletController::CastRay() {
    Vector3 p3 = transform()->position();
    Vector2 p{p3.x, p3.y};
    Vector2 dir = transform()->right();
    float flown = (p - lastCheck_).Magnitude();
    lastRayOrigin_ = p;
    lastRayLength_ = distanceRaycast;
    if (flown > distanceRaycast) {  // a long step: test from where the last test stood
        lastRayOrigin_ = lastCheck_;
        lastRayLength_ = flown + distanceRaycast;
    }
    // Moved forward only after flown and the origin have been taken from the old value.
    lastCheck_ = p;
    return Physics2D::Raycast(lastRayOrigin_, dir, lastRayLength_);
}

// Prefers the body's object, so a hit on a child collider resolves to the object carrying the
// rigid body.
GameObject* BaseBulletController::HitObject(const RaycastHit2D& hit) {
    if (hit.rigidbody) return hit.rigidbody->gameObject();
    return hit.collider ? hit.collider->gameObject() : nullptr;
}

// Tells whether the flight goes on despite this hit. The caller must pass a real hit, as the
// collider is used unchecked.
bool BaseBulletController::PassesThrough(const RaycastHit2D& hit, bool liquids) {
    GameObject* colliderObject = hit.collider->gameObject();
    static const int waterLayer = Layers::NameToLayer(LayermaskConfig::Layer_Water);
    if (liquids && colliderObject->layer() == waterLayer) {
        // One splash per flight: entering a second pool shows nothing more. A liquid with none of
        // the three tags also uses up the flag, but is still flown through.
        if (!isTriggerWater) {
            isTriggerWater = true;
            std::optional<PrefabName> splash;
            if (colliderObject->CompareTag("Water")) splash = PrefabName::WaterSplash;
            else if (colliderObject->CompareTag("Acid")) splash = PrefabName::AcidSplash;
            else if (colliderObject->CompareTag("Lava")) splash = PrefabName::LavaSplash;
            if (splash)
                if (auto prefab = WeaponUtil::LoadPrefab(*splash, "BaseBulletController"))
                    SimplePool::Spawn(prefab, {hit.point.x, hit.point.y, 0});
        }
        return true;
    }
    GameObject* hitObject = HitObject(hit);
    if (hitObject && hitObject->layer() == excludeLayer_) return true;
    for (const auto& g : excludeGameobjects_)
        if (g.Get() == colliderObject) return true;
    return false;
}

void BaseBulletController::CheckHit() {
    // A tween callback may find the bullet already inactive, and then nothing must be hit.
    if (!gameObject()->activeInHierarchy()) return;
    RaycastHit2D hit = CastRay();
    lastHit_ = hit;
    if (!hit || PassesThrough(hit, true)) return;
    GameObject* hitObject = HitObject(hit);
    float s = std::fabs(scale_);
    // Each iGorne flag switches its effect off when true; a target lacking the matching component
    // just skips that effect.
    if (!iGorneTakeDamage)
        if (auto* d = hitObject->GetComponent<IDamage>())
            d->TakeDamage(damageBullet_ * s, hit.point, SourceTakeDamage::Bullet);
    if (!iGorneBleedingEffect)
        if (auto* e = hitObject->GetComponent<IEffectHuman>()) e->BleedingEffect(hit.point, 4, 0.9f);
    if (!iGorneSpawnEffect) BulletHitMaterial::Show(BulletHitMaterial::Lookup(hitObject), hit.point);
    if (!iGorneTakeForce)
        if (auto* body = hitObject->GetComponent<Rigidbody2D>())
            body->AddForceAtPosition(transform()->right() * (speedMove * kPushPerSpeed * scaleForceImpact), hit.point);
    // Runs before the return to the pool, so the listener still sees the bullet in flight.
    if (callBackBulletTrigger) callBackBulletTrigger(hit);
    if (defExplosionPrefab)
        if (auto prefab = WeaponUtil::LoadPrefab(*defExplosionPrefab, "BaseBulletController"))
            SimplePool::Spawn(prefab, {hit.point.x, hit.point.y, 0});
    ReturnToPool();
}

void BaseBulletController::ReturnToPool() {
    // Killed before despawning so that the tween cannot move or check the bullet again.
    Tweens::Kill(tweenMove_);
    tweenMove_ = {};
    SimplePool::Despawn(gameObject());
}

}  // namespace Tumbleworks
