/*
 * Launches a wave along the gun's facing and turns its trigger contacts into a push and a hit.
 * StartMove stores force and damage, sets heading and speed and starts the despawn timer;
 * OnTriggerEnter2D later reads those stored values. The object goes back to a pool, so StartMove
 * has to overwrite what an earlier flight left behind.
 */
#include "weapons/SonicBulletController.h"

#include "framework/SimplePool.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "playfield/IBodyPartController.h"
#include "playfield/IDamage.h"

using namespace Platform;

namespace Tumbleworks {

void SonicBulletController::DescribeType(ComponentTypeBuilder<SonicBulletController>& t) {
    t.Field("lifeTime", &SonicBulletController::lifeTime);
    t.Field("baseSpeed", &SonicBulletController::baseSpeed);
}

void SonicBulletController::Awake() { mrigidbody2D = gameObject()->GetComponent<Rigidbody2D>(); }

// A timer left running on a disabled wave could cut short its next flight.
void SonicBulletController::OnDisable() {
    Tweens::Kill(tweenDelayKill);
    tweenDelayKill = {};
}

void SonicBulletController::StartMove(Transform* trGun, int, float damage, float forceImpact, bool isOffCollider) {
    forceImpactTarget = forceImpact;
    damageTarget = damage;
    Rigidbody2D* body = mrigidbody2D.Get();
    if (body) body->SetAngularVelocity(0);
    if (auto* c = gameObject()->GetComponent<Collider2D>()) c->SetEnabled(!isOffCollider);
    if (trGun) {
        Vector2 axis = trGun->right();
        // A gun mirrored in x faces the other way: at rotation 0 and x scale -1 the wave flies
        // towards -x, turned by 180 degrees.
        if (!(trGun->lossyScale().x > 0)) axis = axis * -1.0f;
        transform()->SetRotationZ(trGun->rotationZ() + (trGun->lossyScale().x > 0 ? 0.0f : 180.0f));
        if (body) body->SetVelocity(axis * (baseSpeed * trGun->lossyScale().y));
    }
    Tweens::Kill(tweenDelayKill);
    tweenDelayKill = Tweens::Delay(lifeTime, [this] { VexaFramework::SimplePool::Despawn(gameObject()); }).BindTo(this);
}

void SonicBulletController::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    GameObject* part = other->gameObject();
    // The collider's own object is tried first, then the object of its attached body.
    if (!part->GetComponent<IBodyPartController>()) {
        Rigidbody2D* b = other->attachedRigidbody();
        part = b ? b->gameObject() : nullptr;
        if (!part || !part->GetComponent<IBodyPartController>()) return;
    }
    Vector3 from = transform()->position(), to = part->transform()->position();
    Vector3 d = to - from;
    float len = d.Magnitude();
    // Coinciding centres give no direction, so the push is zero, but the damage still lands.
    Vector2 dir = len < 0.00001f ? Vector2{} : Vector2{d.x / len, d.y / len};
    if (auto* b = part->GetComponent<Rigidbody2D>()) b->AddForce(dir * forceImpactTarget);
    if (auto* dmg = part->GetComponent<IDamage>())
        dmg->TakeDamage(damageTarget, {to.x, to.y}, SourceTakeDamage::Explosion);
}

}  // namespace Tumbleworks
