/*
 * Makes a projectile burst at the first thing its ray meets. StartMove stores the flight's
 * arguments and hands over to the base class's flight; each check then casts a ray and either lets
 * the projectile fly on or ends the flight. An ending check deals the direct hit first, then the
 * blast around the projectile, then shows the effect and returns the projectile to the pool. The
 * flight's state sits in members inherited from the base class, so StartMove sets it anew for each
 * launch.
 */
#include "weapons/BaseBulletExplosionController.h"

#include <algorithm>
#include <cmath>

#include "framework/AudioMgr.h"
#include "framework/GameMgr.h"
#include "framework/LayermaskConfig.h"
#include "framework/RigiBody2DExtension.h"
#include "framework/SimplePool.h"
#include "framework/UltilsFuntion.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void BaseBulletExplosionController::DescribeType(ComponentTypeBuilder<BaseBulletExplosionController>& t) {
    t.Base<BaseBulletController>();
    t.Field("radiusEffect", &BaseBulletExplosionController::radiusEffect);
    t.Field("maxForceExplosion", &BaseBulletExplosionController::maxForceExplosion);
    t.Field("upwardForce", &BaseBulletExplosionController::upwardForce);
    t.Property<std::string>(
        "soundExplosionID",
        [](const BaseBulletExplosionController& c) {
            return c.soundExplosionID ? EnumName(*c.soundExplosionID) : std::string();
        },
        [](BaseBulletExplosionController& c, const std::string& name) {
            // Cleared before parsing, so an empty name means no sound, and a name that fails to
            // parse leaves the field empty when it throws.
            c.soundExplosionID.reset();
            if (name.empty()) return;
            auto v = ParseEnumIgnoreCase<SoundID>(name);
            if (!v) throw std::invalid_argument("soundExplosionID: not a sound: " + name);
            c.soundExplosionID = *v;
        });
    t.Property<std::string>(
        "explosionPrefab",
        [](const BaseBulletExplosionController& c) {
            return c.explosionPrefab ? EnumName(*c.explosionPrefab) : std::string();
        },
        [](BaseBulletExplosionController& c, const std::string& name) {
            c.explosionPrefab.reset();
            if (name.empty()) return;
            auto v = ParseEnumIgnoreCase<PrefabName>(name);
            if (!v) throw std::invalid_argument("explosionPrefab: not a template name: " + name);
            c.explosionPrefab = *v;
        });
}

void BaseBulletExplosionController::StartMove(float damageBullet, float scale, int excludeLayer,
                                              std::vector<Ref<GameObject>> excludeGameobjects) {
    // Stored before StartFlight, because the first hit check runs as the flight starts and already
    // reads these values.
    damageBullet_ = damageBullet;
    scale_ = scale;
    excludeLayer_ = excludeLayer;
    excludeGameobjects_ = std::move(excludeGameobjects);
    transform()->SetLocalScale({scale, scale, scale});
    StartFlight(speedMove * scale);  // the signed scale: guns pass |x scale|
}

void BaseBulletExplosionController::CheckHit() { CheckExplosiveHit(true); }

void BaseBulletExplosionController::CheckExplosiveHit(bool liquids) {
    if (!gameObject()->activeInHierarchy()) return;
    RaycastHit2D hit = CastRay();
    lastHit_ = hit;
    if (!hit || PassesThrough(hit, liquids)) return;
    if (GameMgr* game = GameMgr::instance; game && game->audioMgr && soundExplosionID)
        game->audioMgr->PlaySound(*soundExplosionID, false);
    GameObject* hitObject = HitObject(hit);
    // The direct hit does not exempt this object from the blast: if Explosion finds it too, it
    // takes both damages.
    if (auto* d = hitObject->GetComponent<IDamage>()) d->TakeDamage(damageBullet_, hit.point, SourceTakeDamage::Bullet);
    if (auto* e = hitObject->GetComponent<IEffectHuman>()) e->BleedingEffect(hit.point, 4, 0.9f);
    Explosion(hit.point, excludeLayer_, excludeGameobjects_);
}

void BaseBulletExplosionController::Explosion(Vector2 posHit, int excludeLayer,
                                              const std::vector<Ref<GameObject>>& excludeGameobjects) {
    // A mirrored scale must not give a negative radius. With radiusEffect 2 and a y scale of -1.5,
    // s is 1.5 and r is 3.
    float s = std::fabs(transform()->localScale().y);
    float r = radiusEffect * s;
    Vector3 c3 = transform()->position();
    Vector2 centre{c3.x, c3.y};
    std::vector<Collider2D*> found;
    Physics2D::OverlapCircleAll(centre, r, found, LayermaskConfig::maskCanSelect);
    // Ref each first: a damage may destroy or disable what comes later in the list.
    std::vector<Ref<Collider2D>> colliders(found.begin(), found.end());
    for (const Ref<Collider2D>& ref : colliders) {
        Collider2D* c = ref.Get();
        if (!c) continue;
        Rigidbody2D* body = c->attachedRigidbody();
        GameObject* object = c->gameObject();
        // Colliders without a rigid body take neither damage nor push. An excludeLayer of -1
        // matches no layer, so nothing is left out by layer then.
        if (!body || object == gameObject() || object->layer() == excludeLayer) continue;
        if (std::any_of(excludeGameobjects.begin(), excludeGameobjects.end(),
                        [object](const Ref<GameObject>& g) { return g.Get() == object; }))
            continue;
        if (auto* d = object->GetComponent<IDamage>()) {
            Vector3 p = object->transform()->position();
            float dist = Vector2::Distance(centre, {p.x, p.y});
            // The distance runs to the object's position, not to the nearest point of its
            // collider, so a large object can overlap the circle with its position outside; the
            // clamp then makes the damage 0 instead of negative. With r 2 and a distance of 0.5,
            // fall is 0.25 and three quarters of the damage lands.
            float fall = r > 0 ? std::clamp(dist / r, 0.0f, 1.0f) : 1.0f;
            d->TakeDamage(damage * (1 - fall), centre, SourceTakeDamage::Explosion);
        }
        // Looked up again because the damage just dealt may have removed the collider or its body.
        if (Collider2D* still = ref.Get(); still && still->attachedRigidbody())
            RigiBody2DExtension::AddExplosionForce(still->attachedRigidbody(), maxForceExplosion * s, r, centre,
                                                   {0, upwardForce * s}, ForceMode2D::Force);
    }
    if (explosionPrefab)
        if (auto prefab = WeaponUtil::LoadPrefab(*explosionPrefab, "BaseBulletExplosionController"))
            if (GameObject* fx = SimplePool::Spawn(prefab, {posHit.x, posHit.y, 0}, 0))
                fx->transform()->SetLocalScale({s, s, s});
    // Comes last, since the steps above still use the position, the scale and an exclusion list
    // that may be this projectile's own member.
    ReturnToPool();
}

}  // namespace Tumbleworks
