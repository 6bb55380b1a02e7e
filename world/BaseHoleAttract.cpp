/*
 * Runs the timed life of a hole that pulls bodies in and swallows what touches it. Enabling starts
 * two tweens: a looping one that calls PullStep on its updates once a start delay has passed, and
 * a delay that leads to EndLife, where the hole shrinks and returns to the pool. PullStep applies
 * force and distance-based damage to what is in range, while the trigger callback deals swallowing
 * damage and then removes the body. Bodies on the ignore list are spared both.
 */
#include "world/BaseHoleAttract.h"

#include <algorithm>
#include <cmath>

#include "framework/AudioMgr.h"
#include "framework/GameMgr.h"
#include "framework/LayermaskConfig.h"
#include "framework/SimplePool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "playfield/GameplayMgr.h"
#include "playfield/IDamage.h"
#include "playfield/ITurretObject.h"
#include "world/BaseExplosiveObject.h"
#include "world/BaseVehicleController.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

namespace {
constexpr float kPullLoop = 0.5f;
constexpr float kShrink = 0.3f;
// At or below this distance there is no usable direction and 1 / d would grow without limit, so
// PullStep uses a zero direction instead.
constexpr float kMinDistance = 0.00001f;
}  // namespace

void BaseHoleAttract::DescribeType(ComponentTypeBuilder<BaseHoleAttract>& t) {
    t.Field("forceAttract", &BaseHoleAttract::forceAttract);
    t.Field("radiusEffect", &BaseHoleAttract::radiusEffect);
}

void BaseHoleAttract::OnEnable() {
    Tweens::Kill(tweenAttract);
    enableTime_ = Time::time();
    // The delay's own callback is empty: the tween exists for its OnUpdate, and endless looping
    // keeps that running until the tween is killed. The loop length therefore does not set how
    // often the hole pulls.
    tweenAttract = Tweens::Delay(kPullLoop, [] {})
                       .SetEase(Ease::Linear)
                       .SetLoops(-1)
                       .OnUpdate([this] {
                           if (Time::time() - enableTime_ >= kPullDelay) PullStep();
                       })
                       .BindTo(this);
    Tweens::Kill(tweenDelayDestroy);
    tweenDelayDestroy = Tweens::Delay(kLifeTime, [this] { EndLife(); }).BindTo(this);
}

void BaseHoleAttract::OnDisable() {
    Tweens::Kill(tweenAttract);
    Tweens::Kill(tweenDelayDestroy);
    tweenAttract = tweenDelayDestroy = {};
    // This also ends the shrink started by EndLife, whose handle is not kept.
    Tweens::Kill(transform());
}

void BaseHoleAttract::SetIgnoreAttractObjects(const std::vector<Rigidbody2D*>& bodies) {
    ignoreObjectsAttract.assign(bodies.begin(), bodies.end());
}

// An entry whose body has been destroyed reads as null, so a null argument could match it; callers
// check the body before asking.
bool BaseHoleAttract::Ignored(const Rigidbody2D* body) const {
    for (const auto& r : ignoreObjectsAttract)
        if (r.Get() == body) return true;
    return false;
}

// The factor multiplies the force, so up to mass 100 bodies accelerate alike. Above that a third
// of the mass counts: 100 gives 100, while 120 gives 40.
float BaseHoleAttract::MassFactor(float mass) { return mass > 100 ? mass / 3 : mass; }

float BaseHoleAttract::ForceAt(float f, float d, float r) {
    // The force falls in a straight line from f at the centre to two thirds of f at the rim: f =
    // 30, d = 5, r = 10 gives 30 + (20 - 30) * 0.5 = 25. The clamp matters because a collider can
    // overlap the circle while its position lies outside it. A radius of 0 or less counts as the
    // rim.
    float share = r > 0 ? std::clamp(d / r, 0.0f, 1.0f) : 1.0f;
    return f + (f / 1.5f - f) * share;
}

void BaseHoleAttract::PullStep() {
    Vector3 c3 = transform()->position();
    Vector2 centre{c3.x, c3.y};
    std::vector<Collider2D*> found;
    Physics2D::OverlapCircleAll(centre, radiusEffect, found, LayermaskConfig::maskCanSelect);
    // Handling one hit can destroy a collider later in the list, so the raw pointers are turned
    // into refs and each is checked when its turn comes.
    std::vector<Ref<Collider2D>> hits(found.begin(), found.end());
    for (auto& ref : hits) {
        Collider2D* col = ref.Get();
        if (!col) continue;
        Rigidbody2D* body = col->attachedRigidbody();
        // Work is done per collider, so a body with three colliders in range is pushed three times
        // in one step.
        if (!body || Ignored(body) || body->gameObject() == gameObject()) continue;
        if (auto* turret = body->gameObject()->GetComponent<ITurretObject>()) turret->DestroyJointPinWall();
        Vector3 p3 = col->transform()->position();
        Vector2 delta = centre - Vector2{p3.x, p3.y};
        float d = delta.Magnitude();
        Vector2 u = d <= kMinDistance ? Vector2{} : delta * (1 / d);
        body->AddForce(u * (MassFactor(body->mass()) * ForceAt(forceAttract, d, radiusEffect)));
        // At the very centre the chip damage would have no bound: it is skipped there.
        if (d > kMinDistance)
            if (auto* dmg = col->gameObject()->GetComponent<IDamage>())
                dmg->TakeDamage(5 / d, {p3.x, p3.y}, SourceTakeDamage::Trigger);
    }
}

void BaseHoleAttract::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    GameObject* obj = other->gameObject();
    // The ground and the effects are not the hole's to swallow: only what the pull reaches.
    if (!(LayermaskConfig::maskCanSelect & (1u << obj->layer()))) return;
    Vector3 at = obj->transform()->position();
    if (obj->GetComponent<BaseVehicleController>() || obj->GetComponent<BaseExplosiveObject>() ||
        obj->GetComponent<ITurretObject>()) {
        PrefabName effect = Random::Range(0, 100) < 50 ? PrefabName::TimeBombExplosion : PrefabName::BombExplosion;
        ExplosionBlast::SpawnEffect(ExplosionBlast::LoadEffect(effect), {at.x, at.y}, 1);
        if (GameMgr* game = GameMgr::instance; game && game->audioMgr)
            game->audioMgr->PlaySound(Random::Range(0, 100) < 50 ? SoundID::BombExplosion : SoundID::TimeBombExplosion,
                                      true);
    }
    // Taken before the damage, so that afterwards it can tell whether the collider still exists.
    Ref<Collider2D> keep(other);
    Rigidbody2D* body = other->attachedRigidbody();
    if (body && Ignored(body)) return;
    if (auto* dmg = obj->GetComponent<IDamage>()) {
        Vector3 c = transform()->position();
        // The source must be Explosion here, because BaseExplosiveObject::TakeDamage reacts to no
        // other.
        dmg->TakeDamage(kSwallowDamage, {c.x, c.y}, SourceTakeDamage::Explosion);
    }
    // What the damage did may already have removed the object.
    if (!keep || !body) return;
    // Read again because the damage may have left the collider with a different body or none.
    body = keep->attachedRigidbody();
    if (!body) return;
    GameObject* swallowed = body->gameObject();
    // The damage may already have sent the object to its pool, as BaseExplosiveObject does in
    // RemoveSelf; despawning it again would return it twice.
    if (!swallowed->activeInHierarchy() || swallowed->IsDestroying()) return;
    if (GameplayMgr* field = GameplayMgr::Current()) field->RemoveObjectToList(swallowed);
    SimplePool::Despawn(swallowed);
}

void BaseHoleAttract::EndLife() {
    Tweens::Kill(transform());
    // The pull tween is not stopped here, so the hole keeps pulling during the 0.3 seconds of
    // shrinking, until OnDisable kills it.
    Tweens::Scale(transform(), 0.0f, kShrink)
        .SetEase(Ease::InOutSine)
        .OnComplete([this] { ReturnToPool(); })
        .BindTo(this);
}

void BaseHoleAttract::ReturnToPool() {
    if (GameplayMgr* field = GameplayMgr::Current()) field->RemoveObjectToList(gameObject());
    if (gameObject()->activeSelf() && !gameObject()->IsDestroying()) SimplePool::Despawn(gameObject());
}

}  // namespace Tumbleworks
