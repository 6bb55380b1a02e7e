/*
 * Runs a small bomb that goes off on a nose hit once its timer has cleared immortal. Awake loads
 * the blast effect, finds the nose collider and starts that timer; FixedUpdate then works against
 * any tilt while collisions are tested for a hard enough nose contact.
 */
#include "world/MiniClusterBomb.h"

#include "framework/GameMgr.h"
#include "framework/TransformExtension.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "world/ExplosionBlast.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void MiniClusterBomb::DescribeType(ComponentTypeBuilder<MiniClusterBomb>& t) { t.Base<BaseExplosiveObject>(); }

void MiniClusterBomb::Awake() {
    BaseExplosiveObject::Awake();
    explosionPrefab = ExplosionBlast::LoadEffect(PrefabName::GrenadeExplosion);
    if (Transform* h = TransformExtension::FindTransformRecursive(transform(), "headCollider"))
        headCollider = h->gameObject()->GetComponent<Collider2D>();
    // The timer lives on the game manager: it holds only a weak reference to the bomb.
    if (GameMgr* game = GameMgr::instance) {
        Ref<MiniClusterBomb> self(this);
        game->DelayActionUseCoroutine(kImmortalSeconds, [self] {
            if (MiniClusterBomb* bomb = self.Get()) bomb->immortal = false;
        });
    }
}

void MiniClusterBomb::FixedUpdate() {
    Rigidbody2D* body = mRigidbody2D.Get();
    if (!body) return;
    // Spin left by a knock is dropped on each physics step, so it cannot build up against the
    // levelling below.
    body->SetAngularVelocity(0);
    body->SetRotation(LevelTurn(body->rotation(), kLevelShare));
}

void MiniClusterBomb::OnCollisionEnter2D(Collision2D& collision) {
    // With no headCollider found in Awake, contacts do not set the bomb off at all.
    if (immortal || !headCollider || !HitAbove(collision, kNoseImpulse, headCollider.Get())) return;
    ExplodeHere();
}

void MiniClusterBomb::Explosion(Vector2 posExplosion) {
    // The test comes before the base call, so a repeated call neither blasts nor sounds again.
    if (spent()) return;
    BaseExplosiveObject::Explosion(posExplosion);
    PlaySound(SoundID::GrenadeExplosion);
}

}  // namespace Tumbleworks
