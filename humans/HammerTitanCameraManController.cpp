/*
 * Turns hard hits of the hammer's blade into explosions. OnCollisionEnter2D lets a contact through
 * by blade tag, speed and time since the last blast, then Explode plays the sound, spawns the
 * effect and deals damage and push around the point. The blade tag is read from the hammer's own
 * collider, not from what it struck.
 */
#include "humans/HammerTitanCameraManController.h"

#include <algorithm>
#include <vector>

#include "framework/GameMgr.h"
#include "framework/LayermaskConfig.h"
#include "framework/PrefabsMgr.h"
#include "framework/RigiBody2DExtension.h"
#include "framework/SimplePool.h"
#include "framework/TagConfig.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/IDamage.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void HammerTitanCameraManController::DescribeType(ComponentTypeBuilder<HammerTitanCameraManController>& t) {
    t.Base<BaseObjectController>();
    t.Field("delayExplosion", &HammerTitanCameraManController::delayExplosion);
    t.Field("radiusEffect", &HammerTitanCameraManController::radiusEffect);
    t.Field("forceExplosionScale", &HammerTitanCameraManController::forceExplosionScale);
    t.Field("markForceExplosion", &HammerTitanCameraManController::markForceExplosion);
}

void HammerTitanCameraManController::Awake() {
    BaseObjectController::Awake();
    soundHitExplosion = gameObject()->GetComponent<AudioSource>();
    // A light head: the arm's own forces swing it.
    if (Rigidbody2D* body = mRigidbody2D.Get()) body->SetMass(kMass);
}

void HammerTitanCameraManController::OnCollisionEnter2D(Collision2D& collision) {
    Collider2D* own = collision.otherCollider;
    if (!own || !own->gameObject()->CompareTag(TagConfig::Blade)) return;
    if (collision.relativeVelocity.Magnitude() <= markForceExplosion) return;
    // With a delay of 0.5 and a blast at time 10, a hit at 10.5 is still refused. The very low
    // starting value of lastTimeExplosion lets the first hit through.
    if (Time::time() - lastTimeExplosion <= delayExplosion) return;
    // Stamped before the blast, so a blade hit reported while Explode runs already falls inside
    // the delay.
    lastTimeExplosion = Time::time();
    Explode(collision.contactCount() > 0 ? collision.GetContact(0).point : Vector2{});
}

void HammerTitanCameraManController::Explode(Vector2 point) {
    ++explosions_;
    if (AudioSource* sound = soundHitExplosion.Get()) sound->Play();
    if (GameMgr* game = GameMgr::instance; game && game->prefabMgr)
        if (auto prefab = game->prefabMgr->GetPrefab(PrefabName::LightningExplosion))
            SimplePool::Spawn(prefab, {point.x, point.y, 0});
    const float sx = transform()->localScale().x, r = radiusEffect * sx;
    // Leaves just the sound and the effect when there is no radius, and keeps r from being zero in
    // the division below.
    if (r <= 0) return;
    std::vector<Collider2D*> found;
    Physics2D::OverlapCircleAll(point, r, found, LayermaskConfig::maskCanSelect);
    // Damage may destroy objects whose colliders come later in the list, so the raw pointers are
    // turned into references and each is asked again at its turn.
    std::vector<Ref<Collider2D>> hits(found.begin(), found.end());
    for (const Ref<Collider2D>& ref : hits) {
        Collider2D* c = ref.Get();
        if (!c) continue;
        Rigidbody2D* body = c->attachedRigidbody();
        // The blade's collider sits on a child of the hammer's body.
        if (!body || c->gameObject() == gameObject() || body == mRigidbody2D.Get()) continue;
        // Held across TakeDamage, which may destroy the body; the push is then left out.
        Ref<Rigidbody2D> held(body);
        Vector3 at = c->transform()->position();
        // Measured to the object's position, not its nearest edge. With r at 2, an object 0.5 away
        // takes 0.75 of the damage; a big one reached by its rim but centred beyond r takes none
        // and is still pushed.
        float d = (Vector2{at.x, at.y} - point).Magnitude();
        if (auto* target = c->gameObject()->GetComponent<IDamage>())
            target->TakeDamage(damage * sx * (1 - std::clamp(d / r, 0.0f, 1.0f)), point, SourceTakeDamage::Explosion);
        if (Rigidbody2D* b = held.Get())
            RigiBody2DExtension::AddExplosionForce(b, forceExplosionScale * sx, r, point, {0, kUpward * sx});
    }
}

}  // namespace Tumbleworks
