/*
 * Turns a falling bomb into a blast by two routes, a call of Active or a hard contact on the nose,
 * and both end in ExplodeHere.
 */
#include "world/BombController.h"

#include "framework/TransformExtension.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void BombController::DescribeType(ComponentTypeBuilder<BombController>& t) { t.Base<BaseExplosiveObject>(); }

void BombController::Awake() {
    BaseExplosiveObject::Awake();
    // EffectName is virtual, so NuclearBombController gets its own effect from this same line.
    explosionPrefab = ExplosionBlast::LoadEffect(EffectName());
    if (Transform* h = TransformExtension::FindTransformRecursive(transform(), "headCollider"))
        headCollider = h->gameObject()->GetComponent<Collider2D>();
    soundFalling = gameObject()->GetComponent<AudioSource>();
}

void BombController::OnEnable() {
    BaseExplosiveObject::OnEnable();
    if (AudioSource* s = soundFalling.Get()) s->Play();
}

void BombController::Active() {
    BaseExplosiveObject::Active();
    // A repeated call stops here while isActived is still set.
    if (isActived) return;
    isActived = true;
    ExplodeHere();
}

void BombController::OnCollisionEnter2D(Collision2D& collision) {
    if (AudioSource* s = soundFalling.Get()) s->Stop();
    // A bomb without a "headCollider" child does not go off by contact; with one, a hit of 3200 is
    // enough here but not for the nuclear bomb.
    if (headCollider && HitAbove(collision, HeadImpulse(), headCollider.Get())) ExplodeHere();
}

void BombController::Explosion(Vector2 posExplosion) {
    if (spent()) return;
    BaseExplosiveObject::Explosion(posExplosion);
    PlaySound(SoundID::BombExplosion);
}

}  // namespace Tumbleworks
