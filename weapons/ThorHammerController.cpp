/*
 * Turns a hard blade contact into an area blast. OnCollisionEnter2D picks out blade contacts and
 * hands the first point and the speed to BladeHit, which checks speed and cool-down, starts the
 * sound and the effect, and then goes through the colliders in the circle. Each one is damaged
 * first, and pushed and set burning only if it is still there afterwards. Awake must have read the
 * radius and the push from the item row before that.
 */
#include "weapons/ThorHammerController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/LayermaskConfig.h"
#include "framework/RigiBody2DExtension.h"
#include "framework/SimplePool.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/IDamage.h"
#include "playfield/IEffectHuman.h"
#include "playfield/IGeneralObject.h"
#include "weapons/MeleeHit.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void ThorHammerController::DescribeType(ComponentTypeBuilder<ThorHammerController>& t) {
    t.Base<BaseObjectController>();
    t.Field("delayExplosion", &ThorHammerController::delayExplosion);
}

void ThorHammerController::Awake() {
    BaseObjectController::Awake();
    radiusEffect = WeaponUtil::ParaFloat(objectID, 1);
    forceExplosionScale = WeaponUtil::ParaFloat(objectID, 2);
    soundHitExplosion = gameObject()->GetComponent<AudioSource>();
}

void ThorHammerController::OnCollisionEnter2D(Collision2D& collision) {
    if (!MeleeHit::IsBladeContact(collision) || collision.contactCount() == 0) return;
    BladeHit(collision.GetContact(0).point, collision.relativeVelocity.Magnitude());
}

bool ThorHammerController::BladeHit(Vector2 point, float relativeSpeed) {
    const float now = Time::time();
    // Both limits are strict: a speed of exactly 9 does nothing, and with a delay of 1 a blast at
    // 10.0 s still blocks one at 11.0 s. The very low starting value of lastTimeExplosion lets the
    // first hit through.
    if (!(relativeSpeed > kMinSpeed) || !(delayExplosion < now - lastTimeExplosion)) return false;
    // Stamped before any damage is dealt, so a hit set off by this blast at the same time finds 0
    // s elapsed and is refused.
    lastTimeExplosion = now;
    if (AudioSource* s = soundHitExplosion.Get()) s->Play();
    if (auto prefab = WeaponUtil::LoadPrefab(PrefabName::LightningExplosion, "ThorHammerController"))
        SimplePool::Spawn(prefab, {point.x, point.y, 0}, 0);
    const float s = std::fabs(transform()->localScale().x);
    const float r = radiusEffect * s;
    std::vector<Collider2D*> found;
    Physics2D::OverlapCircleAll(point, r, found, LayermaskConfig::maskCanSelect);
    // Ref each first: a blow may destroy or disable what comes later in the list.
    std::vector<Ref<Collider2D>> colliders(found.begin(), found.end());
    for (const Ref<Collider2D>& ref : colliders) {
        Collider2D* c = ref.Get();
        if (!c || !c->attachedRigidbody() || c->gameObject() == gameObject()) continue;
        GameObject* object = c->gameObject();
        if (auto* d = object->GetComponent<IDamage>()) {
            Vector3 p = object->transform()->position();
            // Damage falls off in a straight line with the distance to the object's position: at
            // distance 1 with r = 4, fall is 0.25 and three quarters remain. The clamp keeps
            // damage from going negative when a collider reaches into the circle but its object's
            // position lies outside.
            const float fall = r > 0 ? std::clamp(Vector2::Distance(point, {p.x, p.y}) / r, 0.0f, 1.0f) : 1.0f;
            d->TakeDamage(damage * s * (1 - fall), point, SourceTakeDamage::Explosion);
        }
        // Looked up again because TakeDamage may have destroyed the collider or its body.
        Collider2D* still = ref.Get();
        if (!still || !still->attachedRigidbody()) continue;
        RigiBody2DExtension::AddExplosionForce(still->attachedRigidbody(), forceExplosionScale * s, r, point,
                                               {0, kUpward * s}, ForceMode2D::Force);
        if (auto* e = object->GetComponent<IEffectHuman>()) e->StartBurn(nullptr);
        if (auto* g = object->GetComponent<IGeneralObject>()) g->StartBurn();
    }
    return true;
}

void ThorHammerController::FlipVerticle() {
    BaseObjectController::FlipVerticle();
    MeleeHit::FlipY(gameObject());
}

}  // namespace Tumbleworks
