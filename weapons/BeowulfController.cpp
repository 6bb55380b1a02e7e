/*
 * Uses contacts for two things in turn: until the glove is worn they go to the base, which may put
 * it on; afterwards, once the arming delay has passed, each new one sets off an explosion. The
 * blast's radius, push and visual size grow with the glove's world scale, while damage fades with
 * distance from the glove's centre.
 */
#include "weapons/BeowulfController.h"

#include <algorithm>

#include "framework/AudioMgr.h"
#include "framework/GameMgr.h"
#include "framework/LayermaskConfig.h"
#include "framework/RigiBody2DExtension.h"
#include "framework/SimplePool.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/IDamage.h"
#include "weapons/WeaponUtil.h"

using namespace Platform;
using namespace VexaFramework;

namespace Tumbleworks {

void BeowulfController::DescribeType(ComponentTypeBuilder<BeowulfController>& t) { t.Base<BaseWornBlaster>(); }

void BeowulfController::Awake() {
    BaseWornBlaster::Awake();
    radiusEffect = WeaponUtil::ParaFloat(objectID, 1);
    maxForceExplosion = WeaponUtil::ParaFloat(objectID, 2);
    upwardForce = WeaponUtil::ParaFloat(objectID, 3);
}

void BeowulfController::OnWorn() {
    GameMgr* game = GameMgr::instance;
    // With no game manager there is nothing to run the delay, so the glove is armed at once.
    if (!game) {
        isActived = true;
        return;
    }
    // The callback can run after the glove has been destroyed, so it holds a Ref and checks it
    // instead of capturing this.
    Ref<BeowulfController> self(this);
    game->DelayActionUseCoroutine(kArmDelay, [self] {
        if (BeowulfController* glove = self.Get()) glove->isActived = true;
    });
}

void BeowulfController::OnCollisionEnter2D(Collision2D& collision) {
    if (!isHumanHolding) {
        BaseWornBlaster::OnCollisionEnter2D(collision);
        return;
    }
    if (!isActived) return;
    Vector3 p = transform()->position();
    Vector2 at = collision.contactCount() > 0 ? collision.GetContact(0).point : Vector2{p.x, p.y};
    Explode(at);
}

void BeowulfController::Explode(Vector2 point) {
    const float s = WorldScaleAbs();
    const float r = radiusEffect * s;
    Vector3 c3 = transform()->position();
    // Reach and falloff are measured from the glove's own position; the contact point only places
    // the visual effect.
    Vector2 centre{c3.x, c3.y};
    std::vector<Collider2D*> found;
    Physics2D::OverlapCircleAll(centre, r, found, LayermaskConfig::maskCanSelect);
    if (auto prefab = WeaponUtil::LoadPrefab(PrefabName::BeowulfBlastExplosion, gameObject()->name))
        if (GameObject* fx = SimplePool::Spawn(prefab, {point.x, point.y, 0}, 0))
            fx->transform()->SetLocalScale({s, s, s});
    if (GameMgr* game = GameMgr::instance; game && game->audioMgr)
        game->audioMgr->PlaySound(SoundID::GrenadeExplosion, true);
    const int ownLayer = gameObject()->layer();
    // Ref each first: a damage may destroy or disable what comes later in the list.
    std::vector<Ref<Collider2D>> colliders(found.begin(), found.end());
    for (const Ref<Collider2D>& ref : colliders) {
        Collider2D* c = ref.Get();
        // The layer test is what spares the wearer, along with everything else on the glove's
        // layer.
        if (!c || !c->attachedRigidbody() || c->gameObject()->layer() == ownLayer) continue;
        GameObject* object = c->gameObject();
        if (auto* d = object->GetComponent<IDamage>()) {
            Vector3 q = object->transform()->position();
            float dist = Vector2::Distance(centre, {q.x, q.y});
            // Linear falloff: with r = 2, an object whose origin is 0.5 away takes 75% of the
            // damage, and one whose origin lies beyond r, though its collider overlaps the circle,
            // takes none. A radius of zero counts as full distance, which avoids dividing by zero.
            float fall = r > 0 ? std::clamp(dist / r, 0.0f, 1.0f) : 1.0f;
            d->TakeDamage(damage * (1 - fall), centre, SourceTakeDamage::Explosion);
        }
        // The damage may have removed the collider or its body, so both are looked up again before
        // the push.
        if (Collider2D* still = ref.Get(); still && still->attachedRigidbody())
            RigiBody2DExtension::AddExplosionForce(still->attachedRigidbody(), maxForceExplosion * s, r, centre,
                                                   {0, upwardForce * s}, ForceMode2D::Force);
    }
    ++explosions_;
}

}  // namespace Tumbleworks
